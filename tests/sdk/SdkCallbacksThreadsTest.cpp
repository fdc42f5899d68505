// The stand-ins' callbacks from the ad world's worker thread, handed to the main thread through the
// program's main-thread queue as the adapters do; run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "AdWorldFixture.h"
#include "sdk/gma/InterstitialAd.h"
#include "sdk/gma/MobileAds.h"
#include "sdk/gma/RewardedAd.h"
#include "sdk/kidoz/Kidoz.h"
#include "sdk/oryxads/OryxAds.h"
#include "sdk/ump/ConsentForm.h"
#include "sdk/ump/ConsentInformation.h"
#include "shell/runtime/MainThreadQueue.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"

namespace sdk::testing {
namespace {

using world::AdFormat;
using world::AdNetwork;
using world::CallbackThread;

class SdkCallbacksThreadsTest : public AdWorldFixture {
protected:
    void SetUp() override {
        AdWorldFixture::SetUp();
        engine.CreateObject("Dispatcher")->AddComponent<shell::OryxMainThreadDispatcher>();
        // One frame before the test begins, so that the dispatcher is in place when the first
        // callback queues something.
        engine.Step(0.02);
        mainThread = std::this_thread::get_id();
    }
public:
    // What an adapter's SDK callback does: note where it came, then pass the rest to the main thread.
    void Hear(std::string what) {
        {
            // Callbacks may arrive on both threads at once, so the counters share this lock. It is
            // released before the queue is called.
            std::lock_guard lock(threadsMutex);
            (std::this_thread::get_id() == mainThread ? onMain : onWorker) += 1;
        }
        // The text is captured by value because the queued function runs in a later frame, when
        // this call has returned.
        shell::MainThreadQueue::Instance().ExecuteInMainThread([this, what] { events.push_back(what); });
    }
protected:
    // Frames until `count` events reached the main thread (bounded).
    void RunUntil(std::size_t count, double maxSeconds) {
        // The step hands work to the worker, and the wait lets it finish, so what it queued is
        // ready for the next step. The limit counts simulated seconds, not real ones.
        for (double t = 0; t < maxSeconds && events.size() < count; t += 0.05) {
            engine.Step(0.05);
            Ads().WaitWorkerIdle();
        }
        // One more frame delivers what the last wait left in the queue and gives a surplus event
        // the chance to show up.
        engine.Step(0.05);
    }
    static world::AdWorldDescription AllOn(CallbackThread thread) {
        auto d = world::AdWorldDescription::Default();
        for (auto& n : d.networks) n.thread = thread;
        // Consent has a thread setting of its own, apart from the networks.
        d.consent.thread = thread;
        return d;
    }

    std::thread::id mainThread;
    std::mutex threadsMutex;
    int onMain = 0;
    int onWorker = 0;
};

TEST_F(SdkCallbacksThreadsTest, EveryStandInCallsBackOnTheWorkerAndTheMainThreadSeesItAll) {
    Use(AllOn(CallbackThread::Worker));
    gma::MobileAds::Initialize([this](gma::InitializationStatus) { Hear("gma started"); });
    std::shared_ptr<gma::RewardedAd> rewarded;
    // The ad pointer is written on the worker and read on the main thread, so both sides take this
    // lock.
    std::mutex adMutex;
    gma::RewardedAd::Load("unit-r", gma::AdRequest::Builder().Build(),
                          [&](std::shared_ptr<gma::RewardedAd> ad, std::optional<gma::LoadAdError>) {
                              {
                                  std::lock_guard lock(adMutex);
                                  rewarded = ad;
                              }
                              Hear("gma loaded");
                          });
    ump::ConsentInformation::Update({}, [this](std::optional<ump::FormError> e) { Hear(e ? "ump error" : "ump updated"); });
    int kidozId = kidoz::Kidoz::initSuccess.AddListener([this](std::string v) { Hear("kidoz " + v); });
    kidoz::Kidoz::init("publisher", "token");
    struct Listener : oryxads::IInitializationListener {
        SdkCallbacksThreadsTest* test;
        void OnInitializationComplete() override { test->Hear("oryx started"); }
        void OnInitializationFailed(oryxads::InitializationError, const std::string&) override { test->Hear("oryx failed"); }
    } oryx;
    // Set before Initialize, since the callback may run on the other thread as soon as the start
    // is under way.
    oryx.test = this;
    oryxads::OryxAds::Initialize("game", false, &oryx);
    RunUntil(5, 3);
    // The services have their own latencies, and the order between them is not what is being
    // checked, so the log is sorted.
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"gma loaded", "gma started", "kidoz 8.9.7", "oryx started", "ump updated"}));
    EXPECT_EQ(onMain, 0);
    EXPECT_EQ(onWorker, 5);

    // A show's opened, reward and closed come on the worker too.
    events.clear();
    std::shared_ptr<gma::RewardedAd> ad;
    {
        std::lock_guard lock(adMutex);
        // Copies the pointer under the lock and uses the copy afterwards, so the lock is not held
        // during the show.
        ad = rewarded;
    }
    ASSERT_TRUE(ad);
    ad->OnAdFullScreenContentOpened.AddListener([this] { Hear("opened"); });
    ad->OnAdFullScreenContentClosed.AddListener([this] { Hear("closed"); });
    ad->Show([this](gma::Reward) { Hear("reward"); });
    RunUntil(1, 1);
    Run(5);
    Ads().CloseFullScreenAd();
    RunUntil(3, 1);
    // Not sorted this time: the order of the three events has to survive the trip through the
    // worker and the queue.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "reward", "closed"}));
    EXPECT_EQ(onMain, 0);
    kidoz::Kidoz::initSuccess.RemoveListener(kidozId);
    // The callbacks above refer to locals of this test, so the worker must be finished before they
    // go out of scope.
    Ads().WaitWorkerIdle();
}

TEST_F(SdkCallbacksThreadsTest, AnyThreadSplitsCallbacksTheSameWayForTheSameSeed) {
    auto runOnce = [this] {
        Use(AllOn(CallbackThread::Any));
        // An entry holds the load's index times two, plus one when it came on the worker: load 3
        // gives 7 there and 6 on the main thread.
        std::vector<int> where;  // 1: worker, in order of the loads
        std::mutex m;
        for (int i = 0; i < 24; ++i)
            gma::InterstitialAd::Load("unit", gma::AdRequest::Builder().Build(),
                                      [&, i](std::shared_ptr<gma::InterstitialAd>, std::optional<gma::LoadAdError>) {
                                          std::lock_guard lock(m);
                                          where.push_back(i * 2 + (std::this_thread::get_id() != mainThread));
                                      });
        Run(1.1);
        // The callbacks refer to the locals of this lambda, so none may still be running when it
        // returns.
        Ads().WaitWorkerIdle();
        std::lock_guard lock(m);
        // Arrival order between two threads can vary; sorting puts the entries back in load order,
        // so only the choice of thread is compared.
        std::sort(where.begin(), where.end());
        return where;
    };
    // Each run installs the description again with the same seed, which restarts the choices.
    std::vector<int> first = runOnce(), second = runOnce();
    ASSERT_EQ(first.size(), 24u);
    EXPECT_EQ(first, second);
    int workers = 0;
    for (int w : first) workers += w % 2;
    // Odd entries came on the worker. Both threads have to occur, otherwise two equal runs would
    // prove nothing about the split.
    EXPECT_GT(workers, 0);
    EXPECT_LT(workers, 24);
}

TEST_F(SdkCallbacksThreadsTest, ListenersComeAndGoOnTheMainThreadWhileTheWorkerRaises) {
    Use(AllOn(CallbackThread::Worker));
    // Atomic because the listener counts on the worker while the test reads on the main thread.
    std::atomic<int> heard{0};
    kidoz::Kidoz::init("publisher", "token");
    Run(0.9);
    Ads().WaitWorkerIdle();
    for (int round = 0; round < 40; ++round) {
        kidoz::Kidoz::loadInterstitialAd(false);
        // Added after the request but before any time runs, so the ready event cannot have been
        // missed.
        int id = kidoz::Kidoz::interstitialReady.AddListener([&](std::string) { ++heard; });
        engine.Step(1.3);  // the ready event goes to the worker
        // Every other round waits for it; the others remove the listener while it may be running.
        if (round % 2 == 0) Ads().WaitWorkerIdle();
        kidoz::Kidoz::interstitialReady.RemoveListener(id);
        Ads().WaitWorkerIdle();  // loaded by now, whoever heard it
        // Showing and closing uses up the loaded ad. If it stayed loaded, the next round's load
        // would be ignored and no ready event would come.
        kidoz::Kidoz::showInterstitial();
        engine.Step(0.05);
        Ads().CloseFullScreenAd();
        engine.Step(0.05);
    }
    Ads().WaitWorkerIdle();
    // The 20 even rounds wait before removing the listener, so they must all be heard. The 20 odd
    // ones may go either way, which gives the range from 20 to 40.
    EXPECT_GE(heard.load(), 20);
    EXPECT_LE(heard.load(), 40);
}

}  // namespace
}  // namespace sdk::testing
