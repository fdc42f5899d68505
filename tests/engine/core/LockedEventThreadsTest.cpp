// LockedEvent raised on a worker thread (as the SDKs raise their events) while the main thread
// subscribes and unsubscribes; run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Event.h"

namespace {

TEST(LockedEventThreadsTest, AWorkerRaisesWhileTheMainThreadAddsAndRemoves) {
    constexpr int RAISES = 2000;
    engine::LockedEvent<int> event;
    std::atomic<int> steadyHeard{0};
    std::atomic<bool> steadyInOrder{true};
    event.AddListener([&](int n) {
        if (n != steadyHeard.load()) steadyInOrder = false;
        ++steadyHeard;
    });
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < RAISES; ++i) event.Invoke(i);
        done = true;
    });

    // Listeners come and go meanwhile; a one-shot one removes itself on the worker.
    constexpr int ONE_SHOTS = 64;
    std::atomic<int> oneShotHeard[ONE_SHOTS] = {};
    std::atomic<engine::ListenerId> oneShotId[ONE_SHOTS] = {};
    int added = 0;
    while (!done) {
        engine::ListenerId id = event.AddListener([](int) {});
        event.RemoveListener(id);
        if (added < ONE_SHOTS) {
            const int k = added++;
            oneShotId[k] = event.AddListener([&, k](int) {
                ++oneShotHeard[k];
                engine::ListenerId self = 0;
                while ((self = oneShotId[k].load()) == 0) std::this_thread::yield();  // AddListener is returning
                event.RemoveListener(self);
            });
        }
    }
    worker.join();

    EXPECT_EQ(steadyHeard.load(), RAISES) << "the listener that stayed heard every raise";
    EXPECT_TRUE(steadyInOrder.load());
    for (int k = 0; k < added; ++k) EXPECT_LE(oneShotHeard[k].load(), 1) << "one-shot " << k;
    // What is left: the steady listener and the one-shots no raise reached.
    int unheard = 0;
    for (int k = 0; k < added; ++k) unheard += oneShotHeard[k].load() == 0;
    EXPECT_EQ(event.ListenerCount(), static_cast<std::size_t>(1 + unheard));
}

}  // namespace
