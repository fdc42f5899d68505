// AdMob callbacks from the simulated world's worker thread reach the adapter only on the main
// thread; run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "ads/networks/admob/AdmobFixture.h"

using ads::AdsType;
using sdk::world::AdWorld;

namespace admob_test {
namespace {

class AdmobThreadsTest : public AdmobFixture {};

TEST_F(AdmobThreadsTest, WorkerThreadCallbacksRunOnTheMainThread) {
    sdk::world::AdWorldDescription d = sdk::world::AdWorldDescription::Default();
    sdk::world::NetworkBehaviour& admob = d.Network(sdk::world::AdNetwork::AdMob);
    // The SDK's answers now come from the worker thread, so the adapter has to carry each one over
    // to the main thread before its scripts touch any state.
    admob.thread = sdk::world::CallbackThread::Worker;
    // The reward follows the close by 0.1 s, inside the quarter second the adapter waits, so the
    // late path is crossed from the worker thread as well.
    admob.Format(sdk::world::AdFormat::Reward).reward = sdk::world::RewardTiming::AfterDelay;
    admob.Format(sdk::world::AdFormat::Reward).rewardDelaySeconds = 0.1;
    AdWorld::Instance().SetDescription(d);
    AdWorld::Instance().WriteStoredConsent(sdk::world::StoredConsent::Consented);

    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> linesOffMain{0};
    // The sink compares the id of the thread it is called on, so a script line logged from the
    // worker is counted. The counter is atomic because that increment would happen off the main
    // thread.
    const int sink = engine::Log::AddSink([&](const engine::LogLine& line) {
        if (line.text.rfind("Admob - ", 0) == 0 && std::this_thread::get_id() != mainThread) ++linesOffMain;
    });
    // Letting the worker run dry before each look means its answers are already handed over when
    // the next frame comes, so frames decide the outcome, not thread timing.
    auto step = [&](const std::function<bool()>& done) {
        return StepUntil([&] {
            AdWorld::Instance().WaitWorkerIdle();
            return done();
        });
    };

    StartAll();
    ASSERT_TRUE(step([&] { return adapter->IsReadyForShow(AdsType::Reward) && adapter->IsReadyForShow(AdsType::Interstitial); }));
    int interstitialCloses = 0;
    adapter->ShowInterstitial([&] {
        ++interstitialCloses;
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
    });
    ASSERT_TRUE(step([] { return AdWorld::Instance().FullScreenAd().has_value(); }));
    ASSERT_TRUE(step([] { return AdWorld::Instance().FullScreenAd()->remainingSeconds <= 0; }));
    AdWorld::Instance().CloseFullScreenAd();
    ASSERT_TRUE(step([&] { return interstitialCloses == 1; }));

    std::vector<bool> rewards;
    adapter->ShowReward([&](bool earned) {
        rewards.push_back(earned);
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
    });
    ASSERT_TRUE(step([] { return AdWorld::Instance().FullScreenAd().has_value(); }));
    ASSERT_TRUE(step([] { return AdWorld::Instance().FullScreenAd()->remainingSeconds <= 0; }));
    AdWorld::Instance().CloseFullScreenAd();
    ASSERT_TRUE(step([&] { return !rewards.empty(); }));
    EXPECT_EQ(rewards, std::vector<bool>{true}) << "the late reward came within the quarter second";
    // Ready again after the show, so the callbacks of the following load have made the same
    // crossing before the count is read.
    ASSERT_TRUE(step([&] { return adapter->IsReadyForShow(AdsType::Reward); }));
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(linesOffMain.load(), 0);
    EXPECT_EQ(interstitialCloses, 1);
}

}  // namespace
}  // namespace admob_test
