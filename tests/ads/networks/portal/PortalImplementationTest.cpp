// The portal adapter over the command channel, with the test as the page: readiness from the
// page's SDK state, each show answered once whatever the page sends (or fails to send), the reward
// only for this show's own reward answer, and the banner.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/networks/portal/PortalImplementation.h"
#include "ads/networks/support/NetworkAdapterFixture.h"
#include "engine/platform/HostPage.h"
#include "shell/external/ExternalCmdsService.h"
#include "support/CaseName.h"

namespace ads::testing {
namespace {

using engine::HostPage;

const std::vector<AdsType> AllFormats{AdsType::AppOpen, AdsType::Banner, AdsType::Interstitial, AdsType::Reward};

class PortalImplementationTest : public NetworkAdapterFixture {
protected:
    void SetUp() override {
        NetworkAdapterFixture::SetUp();
        channel = world.CreateObject("ExternalCmdsService")->AddComponent<shell::ExternalCmdsService>();
    }
    void TearDown() override {
        if (portal) portal->Dispose();
        portal.reset();
        NetworkAdapterFixture::TearDown();
    }
    void Start(bool pageSdkStarts = true) {
        portal = std::make_unique<PortalImplementation>(container, channel);
        portal->Init(AllFormats);
        if (pageSdkStarts) Page("SdkInited");
        Run(0.5);
    }
    // The page calling one of the game's entry points.
    void Page(const std::string& entry, std::optional<std::string> argument = std::nullopt) {
        ASSERT_TRUE(HostPage::Receive({"ExternalCmdsService", entry, std::move(argument)})) << entry;
    }
    int SentCount(const std::string& name) const {
        int n = 0;
        for (const auto& call : HostPage::OutgoingCalls()) n += call.name == name;
        return n;
    }
    // Shows a rewarded ad; the answers land in `rewards`.
    void ShowReward() {
        portal->ShowReward([this](bool earned) { rewards.push_back(earned); });
    }

    shell::ExternalCmdsService* channel = nullptr;
    std::unique_ptr<PortalImplementation> portal;
    std::vector<bool> rewards;
};

TEST_F(PortalImplementationTest, ReadyOnlyOnceThePageSaysItsSdkStarted) {
    Start(false);
    Run(2);
    for (AdsType t : AllFormats) EXPECT_FALSE(portal->IsReadyForShow(t)) << ToString(t);
    EXPECT_TRUE(portal->Scripts().empty());

    Page("SdkInited");
    Run(0.5);
    EXPECT_EQ(portal->PageSdkState(), PortalImplementation::PageSdk::Inited);
    for (AdsType t : {AdsType::Interstitial, AdsType::Reward, AdsType::Banner})
        EXPECT_TRUE(portal->IsReadyForShow(t)) << ToString(t);
    EXPECT_FALSE(portal->IsReadyForShow(AdsType::AppOpen));
    EXPECT_FALSE(portal->IsReadyForShow(AdsType::RewardedInterstitial));
    std::vector<std::string> names;
    for (BaseAdScript* s : portal->Scripts()) names.push_back(s->ScriptName());
    EXPECT_EQ(names, (std::vector<std::string>{"Portal - Interstitial", "Portal - Reward", "Portal - Banner"}));

    std::vector<bool> answered;
    portal->ShowRewardedInterstitial([&](bool earned) { answered.push_back(earned); });
    EXPECT_EQ(answered, (std::vector<bool>{false}));
}

struct PageSdkCase {
    const char* name;
    std::vector<const char*> entries;
};

const PageSdkCase PAGE_SDK_CASES[] = {
    {"not started", {"SdkIsNotInited"}},
    {"not started, then started", {"SdkIsNotInited", "SdkInited"}},
    {"started, then not", {"SdkInited", "SdkIsNotInited"}},
};

// Each row in a process of its own: the adapter starts once per process.
class PortalPageSdkTest : public PortalImplementationTest, public ::testing::WithParamInterface<PageSdkCase> {};

TEST_P(PortalPageSdkTest, NeverReadyAfterThePageSaysItsSdkDidNotStart) {
    const PageSdkCase& c = GetParam();
    Start(false);
    for (const char* entry : c.entries) {
        Page(entry);
        Run(0.5);
    }
    EXPECT_EQ(portal->PageSdkState(), PortalImplementation::PageSdk::NotInited);
    for (AdsType t : AllFormats) EXPECT_FALSE(portal->IsReadyForShow(t)) << ToString(t);
}

INSTANTIATE_TEST_SUITE_P(PageSays, PortalPageSdkTest, ::testing::ValuesIn(PAGE_SDK_CASES),
                         [](const ::testing::TestParamInfo<PageSdkCase>& info) { return test::CaseName(info.param.name); });

struct RewardedShowCase {
    const char* name;
    std::vector<const char*> page;  // entries, or "wait N" for N real seconds
    std::vector<bool> answers;
};

const RewardedShowCase REWARDED_SHOW_CASES[] = {
    {"watched", {"OnAdsRewardOpen", "OnAdsRewardRecieved", "OnAdsRewardClose"}, {true}},
    {"closed early", {"OnAdsRewardOpen", "OnAdsRewardClose"}, {false}},
    {"reward reported before the opening", {"OnAdsRewardRecieved", "OnAdsRewardOpen", "OnAdsRewardClose"}, {true}},
    {"failed", {"OnAdsRewardFailed"}, {false}},
    {"failed after the reward", {"OnAdsRewardOpen", "OnAdsRewardRecieved", "OnAdsRewardFailed"}, {false}},
    {"second close", {"OnAdsRewardOpen", "OnAdsRewardClose", "OnAdsRewardClose"}, {false}},
    {"reward after the close", {"OnAdsRewardOpen", "OnAdsRewardClose", "OnAdsRewardRecieved", "OnAdsRewardClose"},
     {false}},
    {"interstitial answers are not this show's", {"OnAdsInterstitialClose", "OnAdsInterstitialFailed"}, {}},
    {"no answer at all", {"wait 9"}, {false}},
    {"opened, never closed", {"OnAdsRewardOpen", "wait 100"}, {}},
    {"opened, never closed, long", {"OnAdsRewardOpen", "wait 181"}, {false}},
};

// What the page sends after a rewarded show, and the one answer the caller gets; each row in a
// process of its own, as the adapter starts once per process.
class PortalRewardedShowTest : public PortalImplementationTest,
                               public ::testing::WithParamInterface<RewardedShowCase> {};

TEST_P(PortalRewardedShowTest, EachRewardedShowIsAnsweredOnceAndPaysOnlyForItsOwnReward) {
    const RewardedShowCase& c = GetParam();
    Start();
    ASSERT_TRUE(portal->IsReadyForShow(AdsType::Reward));
    ShowReward();
    EXPECT_EQ(SentCount("ShowAdsReward"), 1);
    EXPECT_TRUE(portal->IsExecutionNow(AdsType::Reward));
    EXPECT_FALSE(portal->IsReadyForShow(AdsType::Reward));
    for (const std::string entry : c.page) {
        if (entry.rfind("wait ", 0) == 0)
            Run(std::stod(entry.substr(5)), 0.5);
        else if (entry == "OnAdsRewardFailed")
            Page(entry, "no fill");
        else
            Page(entry);
    }
    EXPECT_EQ(rewards, c.answers);
    EXPECT_EQ(portal->IsExecutionNow(AdsType::Reward), c.answers.empty());
}

INSTANTIATE_TEST_SUITE_P(PageSends, PortalRewardedShowTest, ::testing::ValuesIn(REWARDED_SHOW_CASES),
                         [](const ::testing::TestParamInfo<RewardedShowCase>& info) {
                             return test::CaseName(info.param.name);
                         });

TEST_F(PortalImplementationTest, ALateAnswerOfATimedOutShowNeverEndsOrPaysTheNextOne) {
    Start();
    ShowReward();
    Run(9, 0.5);  // blocked: the page says nothing
    ASSERT_EQ(rewards, (std::vector<bool>{false}));
    Run(11, 0.5);  // past the reload delay: still waiting for the page's answer to that show
    EXPECT_TRUE(portal->Reward().IsAwaitingLateAnswer());
    EXPECT_FALSE(portal->IsReadyForShow(AdsType::Reward));

    // The page catches up with the first show, then the next show starts and is closed early.
    Page("OnAdsRewardOpen");
    Page("OnAdsRewardRecieved");
    Page("OnAdsRewardClose");
    EXPECT_EQ(rewards, (std::vector<bool>{false}));
    EXPECT_TRUE(portal->IsReadyForShow(AdsType::Reward));
    ShowReward();
    Page("OnAdsRewardOpen");
    Page("OnAdsRewardClose");
    EXPECT_EQ(rewards, (std::vector<bool>{false, false}));

    // A page that never answers a timed-out show gets no other rewarded show, however long.
    Run(11, 0.5);
    ShowReward();
    Run(9, 0.5);
    EXPECT_EQ(rewards.size(), 3u);
    Run(600, 1.0);
    EXPECT_TRUE(portal->Reward().IsAwaitingLateAnswer());
    EXPECT_FALSE(portal->IsReadyForShow(AdsType::Reward));
    EXPECT_TRUE(portal->IsReadyForShow(AdsType::Interstitial));
}

struct InterstitialShowCase {
    const char* name;
    std::vector<const char*> page;
    double readyAgainAfter;  // real seconds after the answer
};

const InterstitialShowCase INTERSTITIAL_SHOW_CASES[] = {
    {"closed", {"OnAdsInterstitialOpen", "OnAdsInterstitialClose", "OnAdsInterstitialClose"}, 1},
    {"failed", {"OnAdsInterstitialFailed", "OnAdsInterstitialClose"}, 10},
    {"reward answers are not this show's", {"OnAdsRewardClose", "OnAdsInterstitialOpen", "OnAdsInterstitialFailed"},
     10},
};

// Each row in a process of its own: the adapter starts once per process.
class PortalInterstitialShowTest : public PortalImplementationTest,
                                   public ::testing::WithParamInterface<InterstitialShowCase> {};

TEST_P(PortalInterstitialShowTest, TheInterstitialIsAnsweredOnceAndReloadsAfterItsDelay) {
    const InterstitialShowCase& c = GetParam();
    Start();
    int closes = 0;
    portal->ShowInterstitial([&] { ++closes; });
    portal->ShowInterstitial([&] { closes += 100; });  // not ready while one shows: never called
    for (const char* entry : c.page) Page(entry);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(portal->IsReadyForShow(AdsType::Interstitial));
    Run(c.readyAgainAfter - 0.2);
    EXPECT_FALSE(portal->IsReadyForShow(AdsType::Interstitial));
    Run(0.4);
    EXPECT_TRUE(portal->IsReadyForShow(AdsType::Interstitial));
    EXPECT_EQ(SentCount("ShowAdsInterstitial"), 1) << "the second show, while one showed, is not asked of the page";
}

INSTANTIATE_TEST_SUITE_P(PageSends, PortalInterstitialShowTest, ::testing::ValuesIn(INTERSTITIAL_SHOW_CASES),
                         [](const ::testing::TestParamInfo<InterstitialShowCase>& info) {
                             return test::CaseName(info.param.name);
                         });

TEST_F(PortalImplementationTest, TheBannerIsAskedOfThePageOncePerShowingAndTakesNoRoom) {
    Start();
    portal->ShowBanner();
    portal->ShowBanner();
    EXPECT_TRUE(portal->IsExecutionNow(AdsType::Banner));
    portal->HideBanner();
    EXPECT_FALSE(portal->IsExecutionNow(AdsType::Banner));
    portal->ShowBanner();
    EXPECT_EQ(SentCount("ShowBanner"), 2);
    EXPECT_EQ(portal->GetBannerSize().x, 0);
    EXPECT_EQ(portal->GetBannerSize().y, 0);
}

TEST_F(PortalImplementationTest, AChannelGoneFirstIsNeitherCalledNorLeftToCall) {
    Start();
    ShowReward();
    world.DestroyImmediate(channel->GetSceneObject());
    Run(9, 0.5);  // the show still ends, by its time-out
    EXPECT_EQ(rewards, (std::vector<bool>{false}));
    portal->Dispose();
    portal.reset();  // would unsubscribe from the destroyed channel (ASan says so)
}

TEST_F(PortalImplementationTest, WithoutAChannelNothingIsEverReady) {
    portal = std::make_unique<PortalImplementation>(container, nullptr);
    portal->Init(AllFormats);
    Run(2);
    for (AdsType t : AllFormats) EXPECT_FALSE(portal->IsReadyForShow(t)) << ToString(t);
}

}  // namespace
}  // namespace ads::testing
