// Random sequences of requests and scripted adapter events against the ads service. After each
// sequence every caller was answered exactly once (a rewarded one with its own show's first
// close's flag), the sound pause is balanced, no format is left
// paused, and the banner flag agrees with the adapters' banners.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "ads/networks/portal/PortalImplementation.h"
#include "ads/support/AdsServiceFixture.h"
#include "engine/platform/HostPage.h"
#include "shell/external/ExternalCmdsService.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"

namespace ads {
namespace {

using engine::LogLevel;
using testing::AdsServiceFixture;
using testing::FakeAdsImplementation;

class AdsServicePropertyTest : public AdsServiceFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    std::vector<FakeAdsImplementation*> Fakes() { return {admob.get(), kidoz.get(), oryx.get(), &house->fake}; }
    std::vector<IAdsImplementation*> Adapters() { return {admob.get(), kidoz.get(), oryx.get(), house.get()}; }

    bool AnyUsedBannerVisible() {
        for (const auto& impl : service->ImplementationsToTrack())
            if (impl->IsExecutionNow(AdsType::Banner)) return true;
        return false;
    }
    void CheckInvariants(const std::string& where) {
        SCOPED_TRACE(where);
        ASSERT_EQ(service->IsBannerShowed(), AnyUsedBannerVisible());
        ASSERT_FALSE(oryx->bannerVisible);  // disabled by the priority file
        // Muted exactly while the service keeps a full-screen ad, which it reports as showing; an
        // app-open ad still on screen after the safety tap is showing but no longer muted.
        bool appOpenOnScreen = false;
        for (FakeAdsImplementation* fake : Fakes()) appOpenOnScreen |= fake->IsExecutionNow(AdsType::AppOpen);
        if (engine::AudioDevice::IsPaused()) {
            ASSERT_TRUE(service->IsAnyFullscreenAdsShowing());
        }
        if (!appOpenOnScreen) {
            ASSERT_EQ(engine::AudioDevice::IsPaused(), service->IsAnyFullscreenAdsShowing());
        }
        for (FakeAdsImplementation* fake : Fakes()) ASSERT_EQ(fake->showsWhileNotReady, 0) << fake->ImplId();
    }
    // A rewarded request: the caller's answer must be the flag of its own show's first close
    // (false when nothing was shown), whatever a repeated close of it or of another show says.
    void RequestRewarded(AdsType adsType) {
        const int id = nextId++;
        answers[id] = 0;
        std::vector<std::size_t> before;
        for (FakeAdsImplementation* f : Fakes()) before.push_back(f->shows.size());
        RewardCloseCallback cb = [this, id](bool r) {
            ++answers[id];
            heard[id] = r;
        };
        if (adsType == AdsType::Reward)
            service->ShowReward(cb);
        else
            service->ShowRewardedInterstitial(cb);
        for (std::size_t i = 0; i < before.size(); ++i)
            if (Fakes()[i]->shows.size() > before[i]) rewardedOnScreen[Fakes()[i]] = id;
    }
    void CloseShow(FakeAdsImplementation* fake, bool reward) {
        if (auto it = rewardedOnScreen.find(fake); it != rewardedOnScreen.end()) {
            firstClose[it->second] = reward;
            rewardedOnScreen.erase(it);
        }
        fake->Close(reward);
    }

    std::map<int, int> answers;  // request id -> times its callback ran
    std::map<int, bool> heard;   // rewarded request id -> the flag its caller got
    std::map<int, bool> firstClose;  // rewarded request id -> the flag of its show's first close
    std::map<FakeAdsImplementation*, int> rewardedOnScreen;
    int nextId = 0;
};

TEST_P(AdsServicePropertyTest, EveryCallerIsAnsweredOnceAndNothingStaysPaused) {
    BuildAndStart();
    ASSERT_EQ(UsedIds(), (std::vector<std::string>{"Admob", "Kidoz", "BackFill"}));
    std::mt19937 rng(GetParam());
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const std::vector<AdsType> formats = {AdsType::Banner, AdsType::Interstitial, AdsType::Reward,
                                          AdsType::RewardedInterstitial, AdsType::AppOpen};
    const char keyA = 0, keyB = 0;
    const std::vector<Suspender> keys = {&keyA, &keyB};
    std::set<std::pair<AdsType, Suspender>> held;  // the test's own pauses
    bool bannersWanted = false;
    house->fake.SetReady(AdsType::Banner, true);

    for (int step = 0; step < 1500; ++step) {
        const int action = pick(14);
        FakeAdsImplementation* fake = Fakes()[pick(4)];
        switch (action) {
            case 0:
            case 1: {  // readiness changes
                AdsType t = formats[pick(5)];
                fake->SetReady(t, pick(3) != 0);
                break;
            }
            case 2:
                RequestRewarded(AdsType::Reward);
                break;
            case 3:
                RequestRewarded(AdsType::RewardedInterstitial);
                break;
            case 4: {
                int id = nextId++;
                answers[id] = 0;
                service->ShowInterstitial([this, id] { ++answers[id]; });
                break;
            }
            case 5:  // an app-open moment seen by some adapter
                dispatcher->DispatchShowEvent(Adapters()[pick(4)]);
                break;
            case 6:
            case 7:  // the ad on screen closes, with or without the reward
                if (fake->IsShowing()) CloseShow(fake, pick(2) == 0);
                break;
            case 8:  // the SDK repeats a close after the ad left, perhaps with another reward flag
                if (!fake->IsShowing()) fake->CallLast(pick(2) == 0);
                break;
            case 9:
                if (bannersWanted)
                    service->HideBanners();
                else
                    service->ShowBanners();
                bannersWanted = !bannersWanted;
                break;
            case 10: {
                std::pair<AdsType, Suspender> pause{formats[pick(5)], keys[pick(2)]};
                if (held.count(pause)) {
                    service->Resume(pause.first, pause.second);
                    held.erase(pause);
                } else {
                    service->Pause(pause.first, pause.second);
                    held.insert(pause);
                }
                break;
            }
            case 11:  // no close at all: the player taps after the safety wait
                Frames(101 + pick(20));
                Tap();
                break;
            case 12:
                Tap();
                break;
            default:
                Frames(1 + pick(5));
                break;
        }
        CheckInvariants("step " + std::to_string(step) + " action " + std::to_string(action));
        if (HasFatalFailure()) return;
    }

    // Let everything end: every ad closes (some long after a safety tap), the test's pauses go.
    Frames(101);
    Tap();
    for (FakeAdsImplementation* f : Fakes())
        if (f->IsShowing()) CloseShow(f, true);
    for (const auto& [t, key] : held) service->Resume(t, key);
    if (!bannersWanted) service->ShowBanners();
    Frames(3);
    CheckInvariants("end");

    for (const auto& [id, calls] : answers) EXPECT_EQ(calls, 1) << "request " << id;
    for (const auto& [id, reward] : heard) {
        auto shown = firstClose.find(id);
        EXPECT_EQ(reward, shown != firstClose.end() && shown->second) << "rewarded request " << id;
    }
    EXPECT_FALSE(firstClose.empty());
    EXPECT_GT(answers.size(), 100u);
    EXPECT_EQ(log.Count(LogLevel::Info) > 0, true);
    int paused = 0, resumed = 0;
    for (const std::string& line : log.Texts(LogLevel::Info)) {
        paused += line == "AdsService: all sound paused for a full-screen ad";
        resumed += line == "AdsService: sound resumed after a full-screen ad";
    }
    EXPECT_GT(paused, 10);
    EXPECT_EQ(paused, resumed);
    EXPECT_FALSE(engine::AudioDevice::IsPaused());
    EXPECT_FALSE(service->IsAnyFullscreenAdsShowing());
    for (AdsType t : formats) EXPECT_FALSE(service->IsPaused(t)) << ToString(t);
    EXPECT_EQ(service->IsBannerShowed(), AnyUsedBannerVisible());
    // Every ad that the adapters were asked to show was a ready one.
    for (FakeAdsImplementation* f : Fakes()) EXPECT_EQ(f->showsWhileNotReady, 0) << f->ImplId();
}

INSTANTIATE_TEST_SUITE_P(Seeds, AdsServicePropertyTest, ::testing::Values(1u, 7u, 2026u));

// The portal adapter in front of the house ad, with a page that answers in any order, late, twice
// or never. The page answers the show it was last asked for; a reward paid to a caller needs the
// page's reward answer during that caller's own show.
class PortalAdsServicePropertyTest : public AdsServiceFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    struct PageShow {
        int request = -1;
        bool reward = false;
    };

    void SetUp() override {
        AdsServiceFixture::SetUp();
        server.Answer(200, R"({"ads_priority": ["portal"]})");
        channel = world.CreateObject("ExternalCmdsService")->AddComponent<shell::ExternalCmdsService>();
        container.Bind<shell::IMainThreadExecutor>().To<shell::OryxMainThreadDispatcher>().FromNewComponentOnNewObject();
        portal = std::make_shared<PortalImplementation>(container, channel);
    }
    void TearDown() override {
        portal->Dispose();
        AdsServiceFixture::TearDown();
    }
    void Page(const std::string& entry, std::optional<std::string> argument = std::nullopt) {
        engine::HostPage::Receive({"ExternalCmdsService", entry, std::move(argument)});
    }
    int Sent(const std::string& name) const {
        int n = 0;
        for (const auto& call : engine::HostPage::OutgoingCalls()) n += call.name == name;
        return n;
    }

    shell::ExternalCmdsService* channel = nullptr;
    std::shared_ptr<PortalImplementation> portal;
};

TEST_P(PortalAdsServicePropertyTest, EveryCallerIsAnsweredOnceAndOnlyItsOwnShowPaysIt) {
    Build({portal, house});
    Start();
    ASSERT_TRUE(FinishPriority());
    ASSERT_EQ(UsedIds(), (std::vector<std::string>{"Portal", "BackFill"}));
    Page("SdkInited");
    Frames(3);
    ASSERT_TRUE(portal->IsReadyForShow(AdsType::Reward));

    std::mt19937 rng(GetParam());
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::map<int, std::vector<bool>> answers;  // request id -> the flags it was answered with
    std::map<int, bool> earned;                // request id -> the page said its ad was watched
    std::optional<PageShow> onPage;            // the show the page is on
    int nextId = 0;
    std::set<int> onThePage;                   // requests the portal adapter took (the others went to the house ad)
    house->fake.SetReady(AdsType::Reward, true);
    house->fake.SetReady(AdsType::Interstitial, true);

    auto request = [&](bool reward) {
        const int id = nextId++;
        answers[id];
        const int before = Sent(reward ? "ShowAdsReward" : "ShowAdsInterstitial");
        if (reward)
            service->ShowReward([&answers, id](bool flag) { answers[id].push_back(flag); });
        else
            service->ShowInterstitial([&answers, id] { answers[id].push_back(false); });
        if (Sent(reward ? "ShowAdsReward" : "ShowAdsInterstitial") > before) {
            onThePage.insert(id);
            // A page busy with an earlier show may let the new one pass unanswered and go on
            // answering the earlier one; otherwise it drops what it showed before.
            if (!onPage || pick(3) != 0) onPage = PageShow{id, reward};
        }
    };
    for (int step = 0; step < 2000; ++step) {
        const int action = pick(14);
        switch (action) {
            case 0:
            case 1:
                request(true);
                break;
            case 2:
                request(false);
                break;
            case 3:
                if (onPage) Page(onPage->reward ? "OnAdsRewardOpen" : "OnAdsInterstitialOpen");
                break;
            case 4:
                if (onPage && onPage->reward) {
                    earned[onPage->request] = true;
                    Page("OnAdsRewardRecieved");
                }
                break;
            case 5:
                if (onPage) {
                    const bool failed = pick(2) == 0;
                    if (onPage->reward)
                        Page(failed ? "OnAdsRewardFailed" : "OnAdsRewardClose", "no fill");
                    else
                        Page(failed ? "OnAdsInterstitialFailed" : "OnAdsInterstitialClose");
                    onPage.reset();
                }
                break;
            case 7: {  // an answer the page repeats after its show, or sends with no show of its own
                const char* strays[] = {"OnAdsRewardClose", "OnAdsRewardFailed", "OnAdsInterstitialClose",
                                        "OnAdsInterstitialFailed", "OnAdsRewardOpen", "OnAdsInterstitialOpen"};
                if (!onPage) Page(strays[pick(6)]);
                break;
            }
            case 8:  // a reward answer when the page shows nothing
                if (!onPage) Page("OnAdsRewardRecieved");
                break;
            case 6:
            case 9:  // the page goes quiet long enough for the time-outs and the reloads
                Frames(2 + pick(4), 5.0);
                break;
            case 10:
                Tap();
                break;
            case 11:
                house->fake.Close(pick(2) == 0);
                break;
            default:
                Frames(1 + pick(5));
                break;
        }
        if (engine::AudioDevice::IsPaused()) {
            ASSERT_TRUE(service->IsAnyFullscreenAdsShowing()) << "step " << step;
        }
    }
    // Everything ends: the page finishes its show, the time-outs pass, the house ad closes.
    if (onPage) Page(onPage->reward ? "OnAdsRewardClose" : "OnAdsInterstitialClose");
    for (int i = 0; i < 4; ++i) {
        Frames(60, 4.0);
        Tap();
        if (house->fake.IsShowing()) house->fake.Close(false);
    }
    Frames(3);

    for (const auto& [id, flags] : answers) {
        ASSERT_EQ(flags.size(), 1u) << "request " << id;
        if (flags[0] && onThePage.count(id)) {
            EXPECT_TRUE(earned[id]) << "request " << id << " was paid without its own reward";
        }
    }
    EXPECT_GT(onThePage.size(), 50u);
    EXPECT_FALSE(engine::AudioDevice::IsPaused());
    EXPECT_FALSE(service->IsAnyFullscreenAdsShowing());
}

INSTANTIATE_TEST_SUITE_P(Seeds, PortalAdsServicePropertyTest, ::testing::Values(3u, 11u, 2027u));

}  // namespace
}  // namespace ads
