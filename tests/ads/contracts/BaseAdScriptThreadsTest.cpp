// SDK callbacks handed to the main thread from a worker while the scene that made the dispatcher
// goes away; run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "ads/contracts/BaseAdScript.h"
#include "engine/core/World.h"
#include "shell/runtime/GlobalRoutinePlayer.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"

using ads::AdsType;
using shell::OryxMainThreadDispatcher;

namespace {

constexpr double FRAME = 1.0 / 60;

// Init hands the executor to the base class, and the test's CallInMainThread calls go through it.
// The ready and executing flags stay false because no ad is shown here.
class CallbackScript final : public ads::BaseAdScript {
public:
    CallbackScript() : BaseAdScript(AdsType::Interstitial) {}
    void Init(engine::Handle<engine::Component> player, shell::IMainThreadExecutor* executor,
              const shell::AppConfig&) override {
        SetScriptName("Worker - Interstitial");
        SetRoutinePlayer(player);
        SetMaintThreadExecutor(executor);
    }
    bool IsReadyToShow() const override { return false; }
    bool IsExecutingNow() const override { return false; }
    void Dispose() override {}
};

TEST(BaseAdScriptThreadsTest, CallbacksFromAWorkerOutliveTheSceneThatMadeTheDispatcher) {
    ASSERT_EQ(OryxMainThreadDispatcher::QueuedCount(), 0u) << "an earlier test left actions queued";
    engine::World world;
    auto* player = world.CreateObject("GlobalRoutinePlayer")->AddComponent<shell::GlobalRoutinePlayer>();
    engine::SceneObject* sceneObject = world.CreateObject("OryxMainThreadDispatcher");
    auto* dispatcher = sceneObject->AddComponent<OryxMainThreadDispatcher>();
    world.Step(FRAME);
    CallbackScript script;
    shell::AppConfig config;
    script.Init(player, dispatcher, config);

    std::vector<int> ran;  // main thread only
    std::atomic<int> sent{0};
    std::atomic<bool> stop{false};
    std::thread sdkThread([&] {
        for (int i = 0; !stop.load(); ++i) {
            script.CallInMainThread([&ran, i] { ran.push_back(i); });
            sent.store(i + 1);
            // A real SDK calls back at a human pace; an unpaced stream piles up more than a
            // sanitized drain can take in the time a loaded machine gives it.
            if (i % 64 == 63) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    auto waitForMore = [&](int count) {
        const int target = sent.load() + count;
        while (sent.load() < target) std::this_thread::yield();
    };

    waitForMore(200);
    world.Step(FRAME);  // drains what has come so far
    world.Destroy(sceneObject);
    world.Step(FRAME);  // the dispatcher is freed at the end of this frame, mid-stream
    waitForMore(200);
    auto* next = world.CreateObject("OryxMainThreadDispatcher")->AddComponent<OryxMainThreadDispatcher>();
    (void)next;
    waitForMore(200);
    stop.store(true);
    sdkThread.join();
    world.Step(FRAME);
    world.Step(FRAME);
    world.Step(FRAME);

    ASSERT_EQ(ran.size(), static_cast<std::size_t>(sent.load()));
    for (std::size_t i = 0; i < ran.size(); ++i) ASSERT_EQ(ran[i], static_cast<int>(i)) << "out of order or repeated";
    EXPECT_EQ(OryxMainThreadDispatcher::QueuedCount(), 0u);
}

}  // namespace
