// Sprites loaded from several threads at once, as a background scene load does beside the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "TestPictures.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

using engine::Sprite;

TEST(SpriteCacheThreadsTest, ConcurrentLoadsOfOnePathShareOneSprite) {
    render_test::TempDir dir("sprite_threads");
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(render_test::Gradient(64, 64).SavePng(dir.Path() / ("pic" + std::to_string(i) + ".png")));
    engine::Resources::SetRoot(dir.Path());
    // Clears entries left by earlier tests, so the count of 4 at the end is exact.
    Sprite::UnloadUnused();

    constexpr int THREADS = 8;
    // Sized up front: each thread writes only its own four slots, so no lock is needed.
    std::vector<std::shared_ptr<Sprite>> got(THREADS * 4);
    // Holds the threads until all are started, so that their loads overlap.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            // Each thread starts at another picture: slot t * 4 + i holds picture (i + t) % 4.
            // Thread 0 has no shift, so its first four slots serve as the reference below.
            for (int i = 0; i < 4; ++i)
                got[t * 4 + i] = Sprite::LoadResource("pic" + std::to_string((i + t) % 4));
            // Unloading while others load must be safe too.
            Sprite::UnloadUnused();
        });
    }
    go = true;
    for (auto& th : threads) th.join();

    for (int t = 0; t < THREADS; ++t) {
        for (int i = 0; i < 4; ++i) {
            const auto& sprite = got[t * 4 + i];
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite, got[(i + t) % 4]) << "every thread gets the same sprite for a path";
        }
    }
    got.clear();
    // One entry per path, however many threads asked for it.
    EXPECT_EQ(Sprite::UnloadUnused(), 4);
    engine::Resources::SetRoot(engine::Resources::AssetsDir() / "Resources");
}
