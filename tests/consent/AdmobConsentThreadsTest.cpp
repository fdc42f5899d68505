// UMP answers from the simulated world's worker thread reach the consent back end only on the
// main thread; run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "consent/AdmobConsentImplementation.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "sdk/ump/ConsentInformation.h"
#include "sdk/world/AdWorld.h"
#include "shell/config/StoreRules.h"
#include "shell/runtime/GlobalRoutinePlayer.h"
#include "shell/runtime/MainThreadQueue.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"
#include "support/FreshProcess.h"

using sdk::world::AdWorld;

namespace {

constexpr double FRAME = 0.05;

class AdmobConsentThreadsTest : public test::FreshProcess {};

// Takes the longest way to a form, through a failed update and its retry, so that answers of
// several kinds come from the worker.
TEST_F(AdmobConsentThreadsTest, WorkerThreadAnswersAreHandledOnTheMainThread) {
    sdk::ump::ConsentInformation::Reset();
    sdk::world::AdWorldDescription d = sdk::world::AdWorldDescription::Default();
    d.consent.thread = sdk::world::CallbackThread::Worker;
    d.consent.updateFailures = 1;
    d.consent.answer.reset();
    AdWorld::Instance().SetDescription(d);
    // The untagged flow, where a form comes at start.
    shell::StoreRules::SetForTests(shell::MobileStoreConfig{});

    const std::thread::id mainThread = std::this_thread::get_id();
    // Atomic because the sink runs on whichever thread writes the line, which is the very thing
    // being measured.
    std::atomic<int> linesOffMain{0};
    std::atomic<int> lines{0};
    const int sink = engine::Log::AddSink([&](const engine::LogLine& line) {
        if (line.text.rfind("AdmobConsentManager - ", 0) != 0) return;
        ++lines;
        if (std::this_thread::get_id() != mainThread) ++linesOffMain;
    });
    // A plain int on purpose of the check: the listener may run on the main thread only, and
    // ThreadSanitizer would report a write from the worker.
    int updates = 0;
    {
        engine::World world;
        engine::SceneObject* services = world.CreateObject("Services");
        auto* player = services->AddComponent<shell::GlobalRoutinePlayer>();
        services->AddComponent<shell::OryxMainThreadDispatcher>();
        // Declared after the world, so it is destroyed before the world and the player it was
        // given.
        consent::AdmobConsentImplementation backEnd;
        backEnd.SubscribeOnUpdateStatus([&] {
            ++updates;
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
        });
        backEnd.Init(&shell::MainThreadQueue::Instance(), player->GetHandle());

        bool formUp = false;
        for (double t = 0; t < 30 && !formUp; t += FRAME) {
            world.Step(FRAME);
            // Simulated time can run far ahead of a real thread. Waiting here lets the worker
            // finish its answer before the next frame, so the number of frames needed does not
            // depend on scheduling.
            AdWorld::Instance().WaitWorkerIdle();
            formUp = AdWorld::Instance().IsConsentFormUp();
        }
        ASSERT_TRUE(formUp) << "one failed update, the retry, a load and the start show";
        AdWorld::Instance().AnswerConsentForm(sdk::world::ConsentAnswer::Consent);
        // The third update is the dismissal. Without that part a loaded first form would satisfy
        // the check.
        auto freshForm = [&] { return updates == 3 && backEnd.DebugStatus().ends_with("LOADED: True\n"); };
        for (double t = 0; t < 5 && !freshForm(); t += FRAME) {
            world.Step(FRAME);
            AdWorld::Instance().WaitWorkerIdle();
        }
        EXPECT_TRUE(freshForm()) << "the dismissal and a fresh form";
        EXPECT_EQ(sdk::ump::ConsentInformation::ConsentStatus(), sdk::ump::ConsentStatus::Obtained);
    }
    // Removed after the back end is gone, so lines from its destruction are checked too, and
    // before the counters the sink refers to go out of scope.
    engine::Log::RemoveSink(sink);
    shell::StoreRules::SetForTests(std::nullopt);
    EXPECT_EQ(updates, 3) << "the failed update, the good one and the dismissal";
    // Without a fair number of lines the zero below would prove nothing.
    EXPECT_GT(lines.load(), 6);
    EXPECT_EQ(linesOffMain.load(), 0);
    sdk::ump::ConsentInformation::Reset();
}

}  // namespace
