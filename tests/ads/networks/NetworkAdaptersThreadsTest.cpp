// Kidoz and OryxAds with every SDK callback on the simulated world's worker thread: the start,
// loads, a show and its close reach the adapters on the main thread only; run under
// ThreadSanitizer too.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "ads/networks/kidoz/KidozImplementation.h"
#include "ads/networks/oryxads/OryxAdsImplementation.h"
#include "ads/networks/support/NetworkAdapterFixture.h"

namespace ads::testing {
namespace {

using sdk::world::AdFormat;
using sdk::world::AdNetwork;
using sdk::world::AdWorldDescription;
using sdk::world::CallbackThread;

// Gives both networks the same short timings and the worker thread, so that an adapter doing its
// work directly in an SDK callback would show up as a wrong thread id in the test.
class NetworkAdaptersThreadsTest : public NetworkAdapterFixture {
protected:
    void SetUp() override {
        NetworkAdapterFixture::SetUp();
        provider.Store().OryxAds_idInterstitial = "video";
        provider.Store().OryxAds_idReward = "rewardedVideo";
        provider.Store().OryxAds_idBanner = "banner";
        AdWorldDescription d = AdWorldDescription::Default();
        // Start and load take 0.2 s each, 0.4 s together, and the show's 0.3 s and 0.5 s add up to
        // 0.8 s, so each Run(1.5) in the test outlasts the step it waits for.
        for (AdNetwork n : {AdNetwork::Kidoz, AdNetwork::OryxAds}) {
            d.Network(n).thread = CallbackThread::Worker;
            d.Network(n).initLatencySeconds = 0.2;
            for (AdFormat f : {AdFormat::Interstitial, AdFormat::Reward, AdFormat::Banner}) {
                d.Format(n, f).latencySeconds = 0.2;
                d.Format(n, f).durationSeconds = 0.3;
                d.Format(n, f).closeAfterSeconds = 0.5;
                // Clears the format's own thread choice, so the Worker setting made for the
                // network above is the one left.
                d.Format(n, f).thread.reset();
            }
        }
        Use(d);
    }
    void TearDown() override {
        // The worker must have finished before the base fixture takes down what its callbacks may
        // still use.
        Ads().WaitWorkerIdle();
        NetworkAdapterFixture::TearDown();
    }
};

TEST_F(NetworkAdaptersThreadsTest, WorkerCallbacksReachBothAdaptersOnTheMainThread) {
    const std::thread::id main = std::this_thread::get_id();
    KidozImplementation kidoz(container);
    OryxAdsImplementation oryx(container);
    const std::vector<AdsType> formats{AdsType::Banner, AdsType::Interstitial, AdsType::Reward};
    kidoz.Init(formats);
    oryx.Init(formats);
    Run(1.5);
    // The element type is spelled out because the two adapter pointers have different types and a
    // plain braced list could not deduce a common one.
    for (IAdsImplementation* impl : std::initializer_list<IAdsImplementation*>{&kidoz, &oryx}) {
        SCOPED_TRACE(impl->ImplId());
        ASSERT_TRUE(impl->IsReadyForShow(AdsType::Reward));
        ASSERT_TRUE(impl->IsReadyForShow(AdsType::Interstitial));
        std::vector<std::thread::id> rewardThreads;
        std::vector<bool> gains;
        impl->ShowReward([&](bool gain) {
            // Noting the thread and the gain on each call lets the comparisons with one-element
            // vectors check the number of calls as well as their values.
            rewardThreads.push_back(std::this_thread::get_id());
            gains.push_back(gain);
        });
        Run(1.5);
        EXPECT_EQ(gains, std::vector<bool>{true});
        EXPECT_EQ(rewardThreads, std::vector<std::thread::id>{main});
        int interstitialCalls = 0;
        impl->ShowInterstitial([&] {
            EXPECT_EQ(std::this_thread::get_id(), main);
            ++interstitialCalls;
        });
        Run(1.5);
        EXPECT_EQ(interstitialCalls, 1);
        impl->ShowBanner();
        EXPECT_TRUE(impl->IsExecutionNow(AdsType::Banner));
    }
    // The adapters are locals and are gone before TearDown runs, so its wait would come too late
    // for them; the worker has to be idle before they are disposed.
    Ads().WaitWorkerIdle();
    kidoz.Dispose();
    oryx.Dispose();
}

}  // namespace
}  // namespace ads::testing
