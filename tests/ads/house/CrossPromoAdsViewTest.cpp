/*
 * Drives the house-ad view through its public calls and through presses on the buttons of its
 * windows, and steps the world to let bars and animations run. The outcome is read in three
 * places: the scene objects, the callback given to Show, and the banner pauses recorded by the
 * fixture's ads service. A full-screen show is expected to ask for a pause and its end to lift it,
 * both with the view as suspender. The last suites leave out this set-up, to test a view without
 * windows and the windows as they are before Init.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "HouseAdsSupport.h"
#include "ads/house/CrossPromoAdsWindowFullScreen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

using ads::AdsType;
using house_test::HouseAdsFixture;

namespace {

// The literal address for the promoted game on Google Play, compared only when that is the target
// store.
const char* DUOVELA_GOOGLE_PLAY = "https://play.google.com/store/apps/details?id=com.quillfable.duovela";

// Gives every test a view that is already made and initialised. Tests that need another state
// build their own view or use the base fixture.
class CrossPromoAdsViewTest : public HouseAdsFixture {
protected:
    void SetUp() override {
        HouseAdsFixture::SetUp();
        MakeView();
        view->Init();
    }
    // Tells whether the close button can be seen: 0 while it is held back, 1 once it has settled,
    // and briefly more than 1 in between.
    float CloseScale(const ads::CrossPromoAdsWindow* w) const {
        return Child(w, "CloseButton")->GetTransform().LocalScale().x;
    }
    engine::UiImage* Bar(const ads::CrossPromoAdsWindow* w) const {
        return Child(w, "ProgressFrame/ProgressBar")->GetComponent<engine::UiImage>();
    }
    // Goes through the Button and not the window's method, so the binding from the button to the
    // window is tested along with the handler.
    void Press(const ads::CrossPromoAdsWindow* w, const std::string& child) const {
        Child(w, child)->GetComponent<engine::Button>()->Press();
    }
};

// Timeline of a 10 second bar: at 9.5 s it is over nine tenths full and the button is hidden, at
// 10.1 s it is full, at 11.2 s the button has settled. The full bar alone reports nothing; the
// reward is reported when the window is closed.
TEST_F(CrossPromoAdsViewTest, RewardWindowRevealsCloseAfterTenSecondsAndClosingEarnsTheReward) {
    // Set after Init has run in SetUp, yet the German title is expected below, so the name cannot
    // be fixed at Init.
    engine::Platform::SetSystemLanguageOverride("de_DE");
    std::vector<bool> results;
    view->ShowReward([&](bool earned) { results.push_back(earned); });

    ads::CrossPromoAdsWindow* w = Window("Reward");
    ASSERT_TRUE(w->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(view->IsWindowActive(AdsType::Reward));
    ASSERT_EQ(adsService.calls.size(), 1u);
    EXPECT_TRUE(adsService.calls[0].pause);
    EXPECT_EQ(adsService.calls[0].type, AdsType::Banner);
    EXPECT_EQ(adsService.calls[0].suspender, view);
    EXPECT_EQ(Child(w, "AppName")->GetComponent<engine::Text>()->GetText(), "Duovela: Meeresfreunde");
    auto* splash = Child(w, "Splash")->GetComponent<engine::UiImage>();
    ASSERT_TRUE(splash->sprite);
    EXPECT_EQ(splash->sprite->PixelSize(), engine::Vector2(900, 1200));
    EXPECT_TRUE(splash->preserveAspect);
    EXPECT_TRUE(Child(w, "Icon")->GetComponent<engine::UiImage>()->sprite);

    Run(9.5);
    EXPECT_FLOAT_EQ(CloseScale(w), 0);
    EXPECT_LT(Bar(w)->FillAmount(), 1.0f);
    EXPECT_GT(Bar(w)->FillAmount(), 0.9f);
    Run(0.6);
    EXPECT_FLOAT_EQ(Bar(w)->FillAmount(), 1.0f);
    Run(1.1);
    EXPECT_NEAR(CloseScale(w), 1.0f, 1e-4);
    EXPECT_NEAR(Bar(w)->color.a, 1.0f, 1e-4);
    EXPECT_TRUE(results.empty());

    Press(w, "CloseButton");
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(view->IsWindowActive(AdsType::Reward));
    // Two calls in total: the pause from the show and its release. Type and suspender must match
    // the first call for the release to belong to that pause.
    ASSERT_EQ(adsService.calls.size(), 2u);
    EXPECT_FALSE(adsService.calls[1].pause);
    EXPECT_EQ(adsService.calls[1].type, AdsType::Banner);
    EXPECT_EQ(adsService.calls[1].suspender, view);
}

TEST_F(CrossPromoAdsViewTest, CloseButtonPopsBeyondFullSizeBeforeItSettles) {
    view->ShowInterstitial({});
    ads::CrossPromoAdsWindow* w = Window("Interstitial");
    Run(3.1);
    float largest = 0;
    // Samples the scale every 0.1 s, from 3.1 s to 3.7 s, just after the 3 second bar ends. At
    // least one sample must exceed full size and the last must be back at 1.
    for (int i = 0; i < 6; ++i) {
        world.Step(0.1);
        largest = std::max(largest, CloseScale(w));
    }
    EXPECT_GT(largest, 1.01f);
    EXPECT_NEAR(CloseScale(w), 1.0f, 1e-4);
}

// Skips at 3 s of a 10 second bar. The callback is still called, with false, and the banner pause
// is lifted just as after a full watch.
TEST_F(CrossPromoAdsViewTest, SkippingBeforeTheBarIsFullReportsNoReward) {
    std::vector<bool> results;
    view->ShowReward([&](bool earned) { results.push_back(earned); });
    Run(3);
    Press(Window("Reward"), "Skip");
    EXPECT_EQ(results, std::vector<bool>{false});
    ASSERT_EQ(adsService.calls.size(), 2u);
    EXPECT_FALSE(adsService.calls[1].pause);
}

TEST_F(CrossPromoAdsViewTest, TheBarRunsForTheFormatsTime) {
    struct Case {
        AdsType type;
        bool skippable;
        double seconds;
    };
    // Being skippable halves the rewarded formats from 10 to 5 seconds and leaves the interstitial
    // at 3 either way.
    const Case cases[] = {
        {AdsType::Reward, false, 10},     {AdsType::Reward, true, 5},       {AdsType::RewardedInterstitial, false, 10},
        {AdsType::RewardedInterstitial, true, 5}, {AdsType::Interstitial, false, 3}, {AdsType::Interstitial, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ads::ToString(c.type) + (c.skippable ? " skippable" : ""));
        // Replaced after the view was initialised, so the duration has to follow the current
        // configuration and not one read at Init.
        provider.config = house_test::PromotingDuovela(c.skippable);
        // Windows are looked up by the format's text, so the objects' names must equal what
        // ToString returns.
        ads::CrossPromoAdsWindow* w = Window(ads::ToString(c.type));
        auto* full = dynamic_cast<ads::CrossPromoAdsWindowFullScreen*>(w);
        ASSERT_NE(full, nullptr);
        EXPECT_DOUBLE_EQ(full->ProgressDuration(), c.seconds);
        if (c.type == AdsType::Reward) view->ShowReward({});
        else if (c.type == AdsType::RewardedInterstitial) view->ShowRewardedInterstitial({});
        else view->ShowInterstitial({});
        // Brackets the end of the bar: for 10 seconds it is not yet full at 9.75 s and full at
        // 10.15 s. The margins leave room for the frame steps.
        Run(c.seconds - 0.25);
        EXPECT_LT(Bar(w)->FillAmount(), 1.0f);
        EXPECT_FLOAT_EQ(CloseScale(w), 0);
        Run(0.4);
        EXPECT_FLOAT_EQ(Bar(w)->FillAmount(), 1.0f);
        // Ends this show before the next row, which may use the same window again.
        w->Skip();
    }
}

TEST_F(CrossPromoAdsViewTest, TheLinkOpensThePromotedGamesStorePageInTheStoresColour) {
    view->ShowReward({});
    ads::CrossPromoAdsWindow* w = Window("Reward");
    EXPECT_EQ(Child(w, "Install")->GetComponent<engine::UiImage>()->color, view->BtnColor());
    Press(w, "Install");
    // Must hold before the first entry is read. The address is only recorded: the test start-up
    // turned the opening of URLs off.
    ASSERT_EQ(engine::Platform::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::Platform::OpenedUrls()[0], w->LinkUri());
    // The literal address fits one store only. For any other target store the test still requires
    // the press to open the window's own LinkUri().
    if (shell::TargetStore::StoreId() == shell::StoreId::STORE_GOOGLEPLAY) {
        EXPECT_EQ(w->LinkUri(), DUOVELA_GOOGLE_PLAY);
    }
    EXPECT_TRUE(w->GetSceneObject()->ActiveSelf()) << "the link leaves the ad open";
}

// The replaced callback is dropped without a call: `heard` holds only 2, so the first caller never
// gets an answer.
TEST_F(CrossPromoAdsViewTest, ASecondShowOfTheSameFormatReplacesTheFirstCallback) {
    std::vector<int> heard;
    view->ShowReward([&](bool) { heard.push_back(1); });
    view->ShowReward([&](bool) { heard.push_back(2); });
    Window("Reward")->Close();
    EXPECT_EQ(heard, std::vector<int>{2});
}

TEST_F(CrossPromoAdsViewTest, InterstitialCloseCallsBackOnceAndLiftsTheBannerPause) {
    int closes = 0;
    view->ShowInterstitial([&] { ++closes; });
    // Runs well past the 3 second bar, which leaves the close button time to appear before it is
    // pressed.
    Run(4.7);
    Press(Window("Interstitial"), "CloseButton");
    EXPECT_EQ(closes, 1);
    ASSERT_EQ(adsService.calls.size(), 2u);
    EXPECT_TRUE(adsService.calls[0].pause);
    EXPECT_FALSE(adsService.calls[1].pause);
    EXPECT_EQ(adsService.calls[0].suspender, adsService.calls[1].suspender);
}

TEST_F(CrossPromoAdsViewTest, ShowBannerShowsOnlyTheTopStripAndReportsItsPixelSize) {
    EXPECT_EQ(view->GetBannerSize(), engine::Vector2(0, 0));
    view->ShowBanner();
    EXPECT_TRUE(Window("Banner_Top")->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(Window("Banner_Bottom")->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(view->IsWindowActive(AdsType::Banner));
    // The overlay follows the screen width: 1080 canvas units across.
    const float width = engine::Canvas::ScreenSize().x;
    // The strip is 158 canvas units high on a canvas 1080 wide, scaled to pixels: a screen 1080
    // wide gives 158, one 540 wide gives 79.
    EXPECT_EQ(view->GetBannerSize(), engine::Vector2(width, 158 * width / 1080));
    auto* picture = Child(Window("Banner_Top"), "Picture")->GetComponent<engine::UiImage>();
    ASSERT_TRUE(picture->sprite);
    EXPECT_EQ(picture->sprite->PixelSize(), engine::Vector2(1024, 150));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    view->HideBanner();
    EXPECT_FALSE(view->IsWindowActive(AdsType::Banner));
    // The size returns to zero with the strip hidden, the same answer as before the first show, so
    // it describes what is on screen and not the layout.
    EXPECT_EQ(view->GetBannerSize(), engine::Vector2(0, 0));
    EXPECT_TRUE(adsService.calls.empty()) << "banners hold no pause";
}

TEST_F(CrossPromoAdsViewTest, BannerStripsSitInsideTheSafeArea) {
    for (const char* profile : {"phone", "phone-notch", "tablet"}) {
        SCOPED_TRACE(profile);
        ASSERT_TRUE(engine::Platform::SetDeviceProfile(profile));
        // The view is rebuilt for each profile. The step lets the old root go before MakeView puts
        // a new one in its place.
        world.Destroy(root);
        world.Step(0.02);
        MakeView();
        view->Init();
        for (const char* name : {"Banner_Top", "Banner_Bottom"}) {
            // Each strip is initialised and shown directly because ShowBanner brings up only the
            // top one, and both positions are to be compared.
            Window(name)->Init({}, {});
            Window(name)->Show();
        }
        world.Step(0.02);  // their Start
        const engine::Vector2 screen = engine::Canvas::ScreenSize();
        const engine::Rect safe = engine::Platform::SafeArea();
        const float k = 1080 / screen.x;  // canvas units per pixel
        auto y = [&](const char* name) {
            return Window(name)->GetSceneObject()->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
        };
        // The inset in pixels becomes canvas units, and the top strip moves down, hence the minus
        // sign. On a screen 540 wide k is 2, so 60 pixels lost at the top give -120, and 30 lost
        // at the bottom give +60.
        EXPECT_NEAR(y("Banner_Top"), -(screen.y - safe.YMax()) * k, 1e-3);
        EXPECT_NEAR(y("Banner_Bottom"), safe.YMin() * k, 1e-3);
        // Without a real inset both formulas reduce to 0 and a strip that ignores the safe area
        // would pass, so the notched profile must show clear offsets.
        if (std::string(profile) == "phone-notch") {
            EXPECT_LT(y("Banner_Top"), -100.0f);
            EXPECT_GT(y("Banner_Bottom"), 50.0f);
        }
    }
}

// No window is shown first: the colour must already be there after the Init done in SetUp.
TEST_F(CrossPromoAdsViewTest, EveryWindowGetsTheStoresLinkColourAtInit) {
    for (auto* w : root->GetComponentsInChildren<ads::CrossPromoAdsWindowFullScreen>(true))
        EXPECT_EQ(Child(w, "Install")->GetComponent<engine::UiImage>()->color, view->BtnColor());
}

TEST_F(CrossPromoAdsViewTest, EveryControlOfTheWindowsCanBeTapped) {
    int buttons = 0;
    for (auto* button : root->GetComponentsInChildren<engine::Button>(true)) {
        SCOPED_TRACE(button->GetSceneObject()->Name());
        ++buttons;
        // A button may name the graphic that receives its taps; without one, the graphic on its
        // own object is taken.
        const engine::Graphic* target = button->targetGraphic ? button->targetGraphic.Get()
                                                              : button->GetSceneObject()->GetComponent<engine::Graphic>();
        ASSERT_NE(target, nullptr) << "nothing to tap";
        EXPECT_TRUE(target->raycastTarget);
        // A button with no stored call would still accept a press and do nothing, which no other
        // check here would notice.
        EXPECT_FALSE(button->onClick.PersistentCalls().empty()) << "bound to nothing";
    }
    // Two banner strips; link, close and skip on each of the three full-screen windows.
    EXPECT_EQ(buttons, 2 + 3 * 3);
}

// Fading in takes time: after 0.1 s the overlay is between 0 and its full 0.5, and by 0.3 s it has
// arrived. No frame runs between DisableDummy and its checks, so the object must be off and its
// alpha back at 0 at once, ready for the next fade from zero.
TEST_F(CrossPromoAdsViewTest, TheDimmingOverlayFadesInAndOut) {
    engine::SceneObject* dummy = root->GetTransform().Find("CrossPromo/Dummy")->GetSceneObject();
    auto* bg = dummy->GetComponent<engine::UiImage>();
    view->EnableDummy();
    EXPECT_TRUE(dummy->ActiveSelf());
    Run(0.1);
    EXPECT_GT(bg->color.a, 0.0f);
    EXPECT_LT(bg->color.a, 0.5f);
    Run(0.2);
    EXPECT_FLOAT_EQ(bg->color.a, 0.5f);
    view->DisableDummy();
    EXPECT_FALSE(dummy->ActiveSelf());
    EXPECT_FLOAT_EQ(bg->color.a, 0);
}

TEST_F(CrossPromoAdsViewTest, AShowThatFailsLeavesNoBannerPauseBehind) {
    provider.config.CrossPromoConfig.AvailableCrossPromos.clear();  // nothing to promote
    bool called = false;
    EXPECT_THROW(view->ShowReward([&](bool) { called = true; }), std::runtime_error);
    EXPECT_THROW(view->ShowInterstitial([&] { called = true; }), std::runtime_error);
    // Empty means the pause was never requested. Asking for it and lifting it again after the
    // failure would leave two entries and fail here.
    EXPECT_TRUE(adsService.calls.empty());
    EXPECT_FALSE(view->IsWindowActive(AdsType::Reward));
    // The exception is the caller's only answer; the callback must not be called as well.
    EXPECT_FALSE(called);
}

// Uses a bare view with no windows beneath it and no fixture, so the engine and house classes are
// registered here first. A full-screen show, Init and the colour lookup must each throw instead of
// carrying on without a window or a colour.
TEST(CrossPromoAdsViewErrorsTest, NoWindowOfTheFormatOrNoColourForTheStoreFailsWithAnError) {
    engine::RegisterEngineClasses();
    ads::RegisterHouseClasses();
    engine::World world;
    auto* view = world.CreateObject("View")->AddComponent<ads::CrossPromoAdsView>();
    EXPECT_THROW(view->ShowReward({}), std::runtime_error);
    EXPECT_THROW(view->ShowInterstitial({}), std::runtime_error);
    EXPECT_THROW(view->Init(), std::runtime_error);
    EXPECT_THROW(view->BtnColor(), std::runtime_error);
    // Nothing to show for banners is no error: the strip is simply absent.
    view->ShowBanner();
    EXPECT_EQ(view->GetBannerSize(), engine::Vector2(0, 0));
}

}  // namespace

namespace {

// Ads must stand apart from the game (Google Play's Families rules): every house window, the
// banners as well as the full-screen ones, carries an "Ad" mark drawn over its picture, which
// takes no press from the window's own controls.
TEST_F(HouseAdsFixture, EveryHouseWindowCarriesAnAdMarkOnTop) {
    // Init is deliberately not called, so the mark has to be part of the windows as they are built
    // and cannot depend on a show.
    MakeView();
    int windows = 0;
    for (auto* window : root->GetComponentsInChildren<ads::CrossPromoAdsWindow>(true)) {
        SCOPED_TRACE(window->GetSceneObject()->Name());
        ++windows;
        // On a full-screen window, or on a banner's picture (a landscape banner is narrower than its strip).
        engine::Transform* mark = window->GetTransform().Find("AdMark");
        if (!mark) {
            engine::Transform* picture = window->GetTransform().Find("Picture");
            ASSERT_NE(picture, nullptr);
            mark = picture->Find("AdMark");
        }
        ASSERT_NE(mark, nullptr);
        engine::Transform* parent = mark->Parent();
        // Later siblings are drawn over earlier ones, so a child added after the mark would cover
        // it. New children belong before it.
        EXPECT_EQ(mark, parent->GetChild(parent->ChildCount() - 1)) << "drawn last, over the picture";
        auto* label = mark->GetSceneObject()->GetComponentInChildren<engine::Text>(true);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText(), "Ad");
        for (auto* graphic : mark->GetSceneObject()->GetComponentsInChildren<engine::Graphic>(true))
            EXPECT_FALSE(graphic->raycastTarget);
    }
    // Without a lower bound the loop would pass on a tree with no windows at all.
    EXPECT_GE(windows, 4) << "two banners and the full-screen windows";
}

}  // namespace
