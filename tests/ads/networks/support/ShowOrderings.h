#pragma once
// Random orderings of the SDK events of one full-screen show, what the adapter contract says must
// come of each, and a session that plays many of them, one show after another, through the ads
// service on one real network adapter over its SDK stand-in.
//
// The events of a show: it opens or fails to open, the opening perhaps reported only after the
// close; a rewarded video's reward comes before the close, inside or past the quarter second the
// adapter waits after it, or never; a second close may follow in the same frame or after the
// caller was answered. The SDK's callbacks come on the
// main thread or, in the threads variant, on either thread at random.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ads/networks/admob/AdmobImplementation.h"
#include "ads/networks/kidoz/KidozImplementation.h"
#include "ads/networks/oryxads/OryxAdsImplementation.h"
#include "ads/priority/RemotePriorityAndDisabling.h"
#include "ads/support/AdsServiceFixture.h"
#include "engine/core/Time.h"
#include "sdk/world/AdWorld.h"
#include "shell/runtime/IMainThreadExecutor.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"

namespace ads::testing {

enum class NetworkUnderTest { Admob, Kidoz, OryxAds };

// How a format's reward flag is decided.
enum class RewardRule {
    None,         // interstitial, app-open: no flag
    LateWait,     // earned before the close, or at most a quarter second after it
    BeforeClose,  // earned before the close only
    Completion,   // the close itself says whether the video was watched to the end
};

inline constexpr double LATE_REWARD_WAIT = 0.25;        // AdMob's, seconds of real time
inline constexpr double KIDOZ_LATE_REWARD_WAIT = 1.0;  // the Kidoz plugin's reward comes later

struct FormatUnderTest {
    AdsType type = AdsType::Interstitial;
    RewardRule rule = RewardRule::None;
    bool failureIsClose = false;  // the Kidoz plugin has no show-failure event: a failed show closes
    std::string loadEntry;        // journal prefix of one load of this format
    // The Kidoz plugin's reward event names no show: one that comes before the show has opened or
    // closed is taken for an earlier show's and pays nothing.
    bool rewardNeedsSight = false;
    double lateRewardWait = LATE_REWARD_WAIT;  // LateWait: how long after the close a reward counts
};

struct ShowEvent {
    enum class Kind { Opened, FailedToOpen, Earned, Closed };
    Kind kind = Kind::Opened;
    double at = 0;         // seconds after the show call
    bool watched = false;  // Closed: watched to the end
};

struct ShowScript {
    std::vector<ShowEvent> events;  // in time order; the first close or failure ends the show

    const ShowEvent& End() const {
        for (const ShowEvent& e : events)
            if (e.kind == ShowEvent::Kind::Closed || e.kind == ShowEvent::Kind::FailedToOpen) return e;
        return events.back();
    }
    std::string Describe() const {
        static const char* names[] = {"opened", "failedToOpen", "earned", "closed"};
        std::ostringstream out;
        for (const ShowEvent& e : events) {
            out << names[static_cast<int>(e.kind)];
            if (e.kind == ShowEvent::Kind::Closed) out << (e.watched ? "(watched)" : "(skipped)");
            out << "@" << e.at << " ";
        }
        return out.str();
    }
};

// `sameFrameDuplicates`: a second close may come in the frame of the first (only where every
// callback comes on one thread, so that their order is known).
inline ShowScript RandomShow(std::mt19937& rng, const FormatUnderTest& format, bool sameFrameDuplicates) {
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // At least two frames apart, so that callbacks from two threads keep their order.
    auto gap = [&] { return 0.1 + 0.05 * pick(4); };
    using Kind = ShowEvent::Kind;
    ShowScript s;
    double t = gap();
    const bool fails = chance(0.2);
    if (!fails) {
        s.events.push_back({Kind::Opened, t});
        t += gap();
    }
    const bool rewardEvent = format.rule == RewardRule::LateWait || format.rule == RewardRule::BeforeClose;
    // 0: never, 1: before the end, 2: inside the late-reward wait, 3: past it.
    const int earn = rewardEvent ? pick(4) : 0;
    if (earn == 1) {
        s.events.push_back({Kind::Earned, t});
        t += gap();
    }
    const double end = t;
    s.events.push_back({fails ? Kind::FailedToOpen : Kind::Closed, end, chance(0.5)});
    // A late "opened", after the close (in its frame where the order is known).
    if (!fails && chance(0.15)) {
        s.events.erase(s.events.begin());
        s.events.push_back({Kind::Opened, sameFrameDuplicates ? end : end + 0.15});
    }
    if (earn == 2) s.events.push_back({Kind::Earned, end + 0.4 * format.lateRewardWait});
    if (earn == 3) s.events.push_back({Kind::Earned, end + format.lateRewardWait + 0.15});
    // 0: none, 1: in the frame of the end, 2: after the caller was answered.
    int duplicate = pick(3);
    if (duplicate == 1 && !sameFrameDuplicates) duplicate = 2;
    if (duplicate == 1) s.events.push_back({Kind::Closed, end, chance(0.5)});
    if (duplicate == 2) s.events.push_back({Kind::Closed, end + format.lateRewardWait + 0.35, chance(0.5)});
    std::stable_sort(s.events.begin(), s.events.end(), [](const ShowEvent& a, const ShowEvent& b) { return a.at < b.at; });
    return s;
}

// The flag the caller must get: the first close or failure decides it, and nothing after.
inline std::optional<bool> ExpectedReward(const ShowScript& s, const FormatUnderTest& format) {
    using Kind = ShowEvent::Kind;
    const ShowEvent& end = s.End();
    const bool closed = end.kind == Kind::Closed || format.failureIsClose;
    // In time order, so an event before another in the list came first.
    auto seenBefore = [&](const ShowEvent& earn) {
        for (const ShowEvent& e : s.events) {
            if (&e == &earn) return false;
            if (e.kind != Kind::Earned) return true;
        }
        return false;
    };
    auto earned = [&](double until) {
        return std::any_of(s.events.begin(), s.events.end(), [&](const ShowEvent& e) {
            return e.kind == Kind::Earned && e.at <= until && &e != &end &&
                   (!format.rewardNeedsSight || seenBefore(e));
        });
    };
    switch (format.rule) {
        case RewardRule::None: return std::nullopt;
        case RewardRule::LateWait: return closed && earned(end.at + format.lateRewardWait);
        case RewardRule::BeforeClose: return closed && earned(end.at - 1e-9);
        case RewardRule::Completion: return end.kind == Kind::Closed && end.watched;
    }
    return std::nullopt;
}

// Forwards to a real adapter and notes every close callback it makes: on which thread, with
// which flag, at which real time.
class RecordingAdapter final : public IAdsImplementation {
public:
    struct Answer {
        std::thread::id thread;
        std::optional<bool> reward;
        double at = 0;
    };

    explicit RecordingAdapter(std::shared_ptr<IAdsImplementation> inner) : _inner(std::move(inner)) {}

    std::string ImplId() const override { return _inner->ImplId(); }
    std::string Description() const override { return _inner->Description(); }
    std::string PriorityId() const override { return _inner->PriorityId(); }
    void Init(const std::vector<AdsType>& adsTypes) override { _inner->Init(adsTypes); }
    void ShowReward(RewardCloseCallback cb) override {
        ++shows;
        _inner->ShowReward(Recorded(std::move(cb)));
    }
    void ShowRewardedInterstitial(RewardCloseCallback cb) override {
        ++shows;
        _inner->ShowRewardedInterstitial(Recorded(std::move(cb)));
    }
    void ShowInterstitial(CloseCallback cb) override {
        ++shows;
        _inner->ShowInterstitial(Recorded(std::move(cb)));
    }
    void ShowAppOpen(CloseCallback cb) override {
        ++shows;
        _inner->ShowAppOpen(Recorded(std::move(cb)));
    }
    void ShowBanner() override { _inner->ShowBanner(); }
    void HideBanner() override { _inner->HideBanner(); }
    engine::Vector2 GetBannerSize() const override { return _inner->GetBannerSize(); }
    bool AppOpen_IsPaused() const override { return _inner->AppOpen_IsPaused(); }
    void SetAppOpen_IsPaused(bool paused) override { _inner->SetAppOpen_IsPaused(paused); }
    bool IsReadyForShow(AdsType adsType) const override { return _inner->IsReadyForShow(adsType); }
    bool IsExecutionNow(AdsType adsType) const override { return _inner->IsExecutionNow(adsType); }
    void Dispose() override { _inner->Dispose(); }

    int shows = 0;
    std::vector<Answer> answers;

private:
    RewardCloseCallback Recorded(RewardCloseCallback cb) {
        return [this, cb](bool reward) {
            answers.push_back({std::this_thread::get_id(), reward, engine::Time::RealtimeSinceStartup()});
            InvokeIfSet(cb, reward);
        };
    }
    CloseCallback Recorded(CloseCallback cb) {
        return [this, cb] {
            answers.push_back({std::this_thread::get_id(), std::nullopt, engine::Time::RealtimeSinceStartup()});
            InvokeIfSet(cb);
        };
    }
    std::shared_ptr<IAdsImplementation> _inner;
};

class ShowOrderingsFixture : public AdsServiceFixture {
protected:
    static constexpr double FRAME = 0.05;

    void SetUp() override {
        AdsServiceFixture::SetUp();
        provider.Store().Admob_idInterstitial = "unit-interstitial";
        provider.Store().Admob_idReward = "unit-reward";
        provider.Store().Admob_idRewardInterstitial = "unit-rewarded-interstitial";
        provider.Store().Admob_idAppopen = "unit-app-open";
        provider.Store().Admob_useAppOpen = true;
        provider.Store().OryxAds_idInterstitial = "video";
        provider.Store().OryxAds_idReward = "rewardedVideo";
        // Short reloads keep a run short; a failure's reload still waits longer than a close's.
        provider.Store().Admob_waitLoadAfterErrorSeconds = 2;
        provider.Store().Kidoz_waitLoadAfterErrorSeconds = 2;
        provider.Store().OryxAds_waitLoadAfterErrorSeconds = 2;
    }
    void TearDown() override {
        sdk::world::AdWorld::Instance().WaitWorkerIdle();
        AdsServiceFixture::TearDown();
    }
    static std::vector<FormatUnderTest> Formats(NetworkUnderTest network) {
        switch (network) {
            case NetworkUnderTest::Admob:
                return {{AdsType::Interstitial, RewardRule::None, false, "gma.interstitial.Load"},
                        {AdsType::Reward, RewardRule::LateWait, false, "gma.reward.Load"},
                        {AdsType::RewardedInterstitial, RewardRule::BeforeClose, false, "gma.rewardedInterstitial.Load"},
                        {AdsType::AppOpen, RewardRule::None, false, "gma.appOpen.Load"}};
            case NetworkUnderTest::Kidoz:
                return {{AdsType::Interstitial, RewardRule::None, true, "kidoz.loadinterstitial"},
                        {AdsType::Reward, RewardRule::LateWait, true, "kidoz.loadreward", true, KIDOZ_LATE_REWARD_WAIT}};
            case NetworkUnderTest::OryxAds:
                return {{AdsType::Interstitial, RewardRule::None, false, "oryxads.Load placement=video"},
                        {AdsType::Reward, RewardRule::Completion, false, "oryxads.Load placement=rewardedVideo"}};
        }
        return {};
    }

    // The service on the one adapter, started once its priority step has let the adapter in.
    // `thread`: where the SDK's callbacks come.
    void StartSession(NetworkUnderTest network, sdk::world::CallbackThread thread) {
        using sdk::world::AdFormat;
        using sdk::world::AdNetwork;
        sdk::world::AdWorldDescription d = sdk::world::AdWorldDescription::Default();
        for (AdNetwork n : {AdNetwork::AdMob, AdNetwork::Kidoz, AdNetwork::OryxAds}) {
            d.Network(n).thread = thread;
            d.Network(n).initLatencySeconds = 0.2;
            for (auto& f : d.Network(n).formats) {
                f.latencySeconds = 0.2;
                f.thread.reset();
            }
        }
        d.seed = 11;
        auto& ads = sdk::world::AdWorld::Instance();
        ads.SetDescription(d);
        ads.SetScriptedShows(true);
        ads.WriteStoredConsent(sdk::world::StoredConsent::Consented);

        container.Bind<shell::IAppConfigProvider>().FromInstance(&provider);
        container.Bind<IAppOpenEventDispatcher>().To<AppOpenEventDispatcher>();
        container.Bind<shell::GlobalRoutinePlayer>().FromNewComponentOnNewObject();
        container.Bind<RemotePriorityAndDisabling>();
        container.Bind<shell::IMainThreadExecutor>().To<shell::OryxMainThreadDispatcher>().FromNewComponentOnNewObject();
        container.CompleteInstallation();
        container.Resolve<shell::IMainThreadExecutor>();  // drains from the first frame

        std::shared_ptr<IAdsImplementation> inner;
        switch (network) {
            case NetworkUnderTest::Admob: inner = std::make_shared<AdmobImplementation>(container); break;
            case NetworkUnderTest::Kidoz: inner = std::make_shared<KidozImplementation>(container); break;
            case NetworkUnderTest::OryxAds: inner = std::make_shared<OryxAdsImplementation>(container); break;
        }
        server.Answer(200, R"({"ads_priority": [")" + inner->PriorityId() + R"("]})");
        adapter = std::make_shared<RecordingAdapter>(inner);
        service = world.CreateObject("AdsService")->AddComponent<AdsService>();
        service->ConstructWithImplementations(&container, {adapter}, std::nullopt);
        service->Init({AdsType::AppOpen, AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial});
        ASSERT_TRUE(FinishPriority());
        ASSERT_EQ(UsedIds(), std::vector<std::string>{inner->ImplId()});
    }

    void Frame(double seconds = FRAME) {
        world.Step(seconds, seconds);
        sdk::world::AdWorld::Instance().WaitWorkerIdle();
    }
    void RunFor(double seconds, double frame = FRAME) {
        for (double t = 0; t < seconds - 1e-9; t += frame) Frame(frame);
    }
    bool FramesUntil(const std::function<bool()>& done, double maxSeconds) {
        for (double t = 0; t < maxSeconds && !done(); t += FRAME) Frame();
        return done();
    }
    static int Journaled(const std::string& prefix) {
        int n = 0;
        for (const std::string& entry : sdk::world::AdWorld::Instance().Journal()) n += entry.rfind(prefix, 0) == 0;
        return n;
    }

    static void Raise(const ShowEvent& e) {
        auto& ads = sdk::world::AdWorld::Instance();
        switch (e.kind) {
            case ShowEvent::Kind::Opened: ads.RaiseOpened(e.at); break;
            case ShowEvent::Kind::FailedToOpen: ads.RaiseFailedToOpen({1, "The ad failed to present full screen content."}, e.at); break;
            case ShowEvent::Kind::Earned: ads.RaiseEarned(e.at); break;
            case ShowEvent::Kind::Closed: ads.RaiseClosed(e.watched, e.at); break;
        }
    }

    // One show of `format` with the events of `script`; every property of its outcome.
    void PlayShow(const FormatUnderTest& format, const ShowScript& script) {
        SCOPED_TRACE(ToString(format.type) + ": " + script.Describe());
        ASSERT_TRUE(FramesUntil([&] { return adapter->IsReadyForShow(format.type); }, 10)) << "never loaded";
        sdk::world::AdWorld::Instance().ClearJournal();
        adapter->shows = 0;
        adapter->answers.clear();
        std::vector<RecordingAdapter::Answer> callerAnswers;
        auto note = [&](std::optional<bool> reward) {
            callerAnswers.push_back({std::this_thread::get_id(), reward, engine::Time::RealtimeSinceStartup()});
        };
        const double shownAt = engine::Time::RealtimeSinceStartup();
        switch (format.type) {
            case AdsType::Reward: service->ShowReward([&](bool r) { note(r); }); break;
            case AdsType::RewardedInterstitial: service->ShowRewardedInterstitial([&](bool r) { note(r); }); break;
            case AdsType::Interstitial: service->ShowInterstitial([&] { note(std::nullopt); }); break;
            case AdsType::AppOpen: service->ShowAppOpen(adapter.get()); break;
            default: FAIL() << "not a full-screen format";
        }
        ASSERT_EQ(adapter->shows, 1) << "the service did not hand the show to the adapter";
        ASSERT_TRUE(engine::AudioDevice::IsPaused()) << "the game plays on under the ad";
        for (const ShowEvent& e : script.events) Raise(e);
        RunFor(script.events.back().at + 2 * format.lateRewardWait);

        const std::thread::id main = std::this_thread::get_id();
        ASSERT_EQ(adapter->answers.size(), 1u) << "the adapter's close callbacks";
        EXPECT_EQ(adapter->answers[0].thread, main);
        if (format.type != AdsType::AppOpen) {
            ASSERT_EQ(callerAnswers.size(), 1u) << "the caller's callbacks";
            EXPECT_EQ(callerAnswers[0].thread, main);
            EXPECT_EQ(callerAnswers[0].reward, ExpectedReward(script, format));
        }
        const double end = shownAt + script.End().at;
        EXPECT_GE(adapter->answers[0].at, end - 1e-6) << "answered before the ad left the screen";
        EXPECT_LE(adapter->answers[0].at, end + format.lateRewardWait + 4 * FRAME) << "answered late";
        EXPECT_FALSE(engine::AudioDevice::IsPaused()) << "the game's sound stays paused";
        EXPECT_FALSE(service->IsAnyFullscreenAdsShowing());
        EXPECT_FALSE(adapter->IsExecutionNow(format.type));

        // The next ad: one load, after the close's or the failure's delay.
        RunFor(3.0, 0.25);
        EXPECT_EQ(Journaled(format.loadEntry), 1) << "loads after the show";
        EXPECT_TRUE(adapter->IsReadyForShow(format.type));
    }

    // `runs` shows of random formats and orderings from `seed`; stops at the first failing one.
    void PlaySession(NetworkUnderTest network, sdk::world::CallbackThread thread, unsigned seed, int runs) {
        ASSERT_NO_FATAL_FAILURE(StartSession(network, thread));
        const std::vector<FormatUnderTest> formats = Formats(network);
        std::mt19937 rng(seed);
        const bool oneThread = thread == sdk::world::CallbackThread::Main;
        for (int run = 0; run < runs && !HasFailure(); ++run) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " run " + std::to_string(run));
            const FormatUnderTest& format = formats[std::uniform_int_distribution<std::size_t>(0, formats.size() - 1)(rng)];
            PlayShow(format, RandomShow(rng, format, oneThread));
        }
    }

    std::shared_ptr<RecordingAdapter> adapter;
};

}  // namespace ads::testing
