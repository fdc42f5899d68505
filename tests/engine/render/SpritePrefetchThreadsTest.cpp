// Pictures decoded on the worker pool's threads while the main thread loads, draws and releases
// the sprites that asked for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "TestPictures.h"
#include "support/WorkerPoolGate.h"
#include "engine/log/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

using engine::Image;
using engine::LogCapture;
using engine::LogLevel;
using engine::Sprite;
using test::DrainPool;
using test::PoolGate;

namespace fs = std::filesystem;

namespace {

class SpritePrefetchThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Sprite::UnloadUnused();
        engine::Resources::SetRoot(_dir.Path());
    }
    void TearDown() override {
        DrainPool();
        engine::Resources::SetRoot(engine::Resources::AssetsDir() / "Resources");
        Sprite::UnloadUnused();
    }
    // A picture that differs from every other one the test writes.
    Image Picture(int index) const {
        Image image = render_test::Gradient(48 + index, 40);
        image.Set(0, 0, {static_cast<std::uint8_t>(index), 7, 9, 255});
        return image;
    }
    std::shared_ptr<Sprite> Load(int index) {
        const std::string name = "pic" + std::to_string(index);
        EXPECT_TRUE(Picture(index).SavePng(_dir.Path() / (name + ".png")));
        return Sprite::LoadResource(name);
    }

    render_test::TempDir _dir{"decode_pool"};
    std::unique_ptr<engine::RenderDevice> _device = engine::RenderDevice::CreateHeadless(64, 64);
};

}  // namespace

TEST_F(SpritePrefetchThreadsTest, ManyPicturesPrefetchedAtOnceEachDrawTheirOwnPixels) {
    constexpr int COUNT = 24;
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < COUNT; ++i) {
        sprites.push_back(Load(i));
        ASSERT_NE(sprites.back(), nullptr);
    }
    for (const auto& sprite : sprites) sprite->Prefetch(*_device);
    for (int i = 0; i < COUNT; ++i) {
        auto image = sprites[i]->GetImage();
        ASSERT_NE(image, nullptr) << i;
        EXPECT_EQ(*image, Picture(i)) << i;
        // The prefetched decode is the one copy: asking again gives it, not a second decode.
        EXPECT_EQ(sprites[i]->GetImage(), image) << i;
        EXPECT_NE(sprites[i]->GetTexture(*_device), nullptr) << i;
    }
}

TEST_F(SpritePrefetchThreadsTest, APrefetchedPictureIsTakenAsItIsNotDecodedAgain) {
    auto sprite = Load(1);
    ASSERT_NE(sprite, nullptr);
    sprite->Prefetch(*_device);
    DrainPool();
    // Decoded and waiting: without its file, only the prefetched copy can draw it.
    fs::remove(_dir.Path() / "pic1.png");
    LogCapture log;
    ASSERT_NE(sprite->GetTexture(*_device), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Uploaded: a prefetch for the same device starts nothing (the file is gone; it would fail).
    sprite->Prefetch(*_device);
    DrainPool();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SpritePrefetchThreadsTest, ABrokenPictureAskedForWhileItDecodesIsDecodedAndReportedOnce) {
    auto sprite = Load(3);
    ASSERT_NE(sprite, nullptr);
    std::ofstream(_dir.Path() / "pic3.png", std::ios::binary) << "garbage after its header was read";
    LogCapture log;
    std::shared_ptr<const Image> seenElsewhere = std::make_shared<const Image>(1, 1);
    {
        PoolGate gate;
        sprite->Prefetch(*_device);
        // The decode is queued behind the gate: this thread can only wait for it.
        std::thread elsewhere([&] { seenElsewhere = sprite->GetImage(); });
        gate.Release();
        elsewhere.join();
    }
    EXPECT_EQ(seenElsewhere, nullptr);
    EXPECT_EQ(sprite->GetTexture(*_device), nullptr);
    EXPECT_EQ(sprite->GetImage(), nullptr);
    const auto errors = log.Texts(LogLevel::Error);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("Cannot decode image") != std::string::npos; }),
              1);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "cannot upload its picture"));
}

TEST_F(SpritePrefetchThreadsTest, SpritesReleasedWhileTheirPicturesDecodeLeaveNothingBehind) {
    constexpr int COUNT = 12;
    {
        PoolGate gate;
        std::vector<std::shared_ptr<Sprite>> scene;
        for (int i = 0; i < COUNT; ++i) scene.push_back(Load(i));
        for (const auto& sprite : scene) sprite->Prefetch(*_device);
        // The scene goes before any of its decodes has run.
        scene.clear();
        EXPECT_EQ(Sprite::UnloadUnused(), COUNT);
        EXPECT_TRUE(Sprite::LiveResources().empty());
    }
    DrainPool();
    // Loaded again, each path is a new sprite that decodes its picture afresh.
    auto again = Load(5);
    ASSERT_NE(again, nullptr);
    again->Prefetch(*_device);
    auto image = again->GetImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(*image, Picture(5));
}

TEST_F(SpritePrefetchThreadsTest, PrefetchesFromTheMainThreadBesideLoadsOnAnother) {
    // A background scene load makes sprites while the main thread prefetches and draws others.
    constexpr int COUNT = 16;
    std::vector<std::shared_ptr<Sprite>> drawn;
    for (int i = 0; i < COUNT; ++i) drawn.push_back(Load(i));
    for (int i = COUNT; i < 2 * COUNT; ++i) ASSERT_TRUE(Picture(i).SavePng(_dir.Path() / ("pic" + std::to_string(i) + ".png")));
    std::vector<std::shared_ptr<Sprite>> loaded(COUNT);
    std::thread loader([&] {
        for (int i = 0; i < COUNT; ++i) loaded[i] = Sprite::LoadResource("pic" + std::to_string(COUNT + i));
    });
    for (const auto& sprite : drawn) sprite->Prefetch(*_device);
    for (const auto& sprite : drawn) EXPECT_NE(sprite->GetTexture(*_device), nullptr);
    loader.join();
    for (int i = 0; i < COUNT; ++i) {
        ASSERT_NE(loaded[i], nullptr) << i;
        loaded[i]->Prefetch(*_device);
    }
    for (int i = 0; i < COUNT; ++i) {
        auto image = loaded[i]->GetImage();
        ASSERT_NE(image, nullptr) << i;
        EXPECT_EQ(*image, Picture(COUNT + i)) << i;
    }
}

TEST_F(SpritePrefetchThreadsTest, ADroppedPrefetchLeavesThePictureToBeDecodedWhenNeeded) {
    auto sprite = Load(4);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->Prefetch(*_device));
    EXPECT_FALSE(sprite->Prefetch(*_device)) << "one decode at a time";
    sprite->DropPrefetch();
    DrainPool();
    // Repainted after the dropped decode ran: only a decode made now shows the new picture.
    Image repainted = Picture(4);
    repainted.Set(1, 1, {200, 100, 50, 255});
    ASSERT_TRUE(repainted.SavePng(_dir.Path() / "pic4.png"));
    auto image = sprite->GetImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(*image, repainted);
    // Taken already: dropping now loses nothing.
    sprite->DropPrefetch();
    EXPECT_EQ(sprite->GetImage(), image);
}
