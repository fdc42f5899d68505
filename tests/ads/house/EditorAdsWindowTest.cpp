/*
 * Drives an ad window through its showing: the progress bar that unlocks the close button, the
 * answers given by closing and skipping, and the link with its colour fade. Make builds a window
 * by hand for one ad format and fills in its fields. A test then calls Init if it wants callbacks,
 * calls Show, and steps the world to let time pass. The time scale and the list of opened
 * addresses live outside the fixture, which therefore resets them.
 */
#include <gtest/gtest.h>

#include "ads/house/EditorAdsWindow.h"
#include "ads/house/RegisterHouseClasses.h"
#include "engine/EngineClasses.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/screenfit/ScreenfitSupport.h"
#include "shell/config/BuildSettings.h"

using ads::AdsType;
using screenfit_test::SetField;

namespace {

class EditorAdsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineClasses();
        ads::RegisterHouseClasses();
        engine::Platform::ClearOpenedUrls();
    }
    void TearDown() override {
        // One test stops game time, and a scale of zero would otherwise carry over to later tests.
        engine::Time::SetTimeScale(1);
        engine::Platform::ClearOpenedUrls();
    }

    // The object is switched off before the window component is added, so the window does not
    // become active with its fields unset. It is returned inactive, ready for Show. The members
    // bar, close and link follow the latest window made.
    ads::EditorAdsWindow* Make(AdsType type) {
        engine::SceneObject* object = world.CreateObject("EditorAd");
        bar = world.CreateObject("Bar", object);
        close = world.CreateObject("Close", object)->AddComponent<engine::Button>();
        link = world.CreateObject("Link", object)->AddComponent<engine::Text>();
        object->SetActive(false);
        auto* window = object->AddComponent<ads::EditorAdsWindow>();
        SetField(*window, "_adsType", type);
        SetField(*window, "_progressBar", engine::Handle<engine::SceneObject>(bar));
        SetField(*window, "_closeButton", engine::Handle<engine::Button>(close));
        SetField(*window, "_linkText", engine::Handle<engine::Text>(link));
        return window;
    }
    float BarScale() const { return bar->GetTransform().LocalScale().x; }

    engine::World world;
    engine::SceneObject* bar = nullptr;
    engine::Button* close = nullptr;
    engine::Text* link = nullptr;
};

TEST_F(EditorAdsWindowTest, TheCloseButtonUnlocksWhenTheBarIsFullInRealTime) {
    struct Case {
        AdsType type;
        double seconds;
    };
    for (const Case c : {Case{AdsType::Reward, 2.0}, Case{AdsType::Interstitial, 0.75}}) {
        SCOPED_TRACE(ads::ToString(c.type));
        ads::EditorAdsWindow* window = Make(c.type);
        engine::Time::SetTimeScale(0);  // the game is paused under the ad
        window->Show();
        EXPECT_FALSE(close->Interactable());
        EXPECT_FLOAT_EQ(BarScale(), 0);
        // Stops about 0.15 s short of the full time. For Interstitial that is about 0.6 s of 0.75,
        // so the bar must lie between a half and full. The two steps of 0.1 that follow reach
        // about 0.8 s, past the end.
        for (double t = 0; t < c.seconds - 0.15; t += 0.05) world.Step(0.05);
        EXPECT_FALSE(close->Interactable());
        EXPECT_GT(BarScale(), 0.5f);
        EXPECT_LT(BarScale(), 1.0f);
        world.Step(0.1);
        world.Step(0.1);
        EXPECT_TRUE(close->Interactable());
        EXPECT_FLOAT_EQ(BarScale(), 1);
        world.Destroy(window->GetSceneObject());
        world.Step(0.02);
    }
}

TEST_F(EditorAdsWindowTest, OtherFormatsShowNoProgress) {
    for (AdsType type : {AdsType::Banner, AdsType::AppOpen, AdsType::RewardedInterstitial}) {
        ads::EditorAdsWindow* window = Make(type);
        // A scale that neither an empty nor a full bar has, so that a write to the bar would show.
        bar->GetTransform().SetLocalScale({0.3f, 1, 1});
        window->Show();
        world.Step(0.5);
        EXPECT_TRUE(close->Interactable());
        EXPECT_FLOAT_EQ(BarScale(), 0.3f);
    }
}

TEST_F(EditorAdsWindowTest, CloseReportsTrueAndSkipFalse) {
    ads::EditorAdsWindow* window = Make(AdsType::Reward);
    std::vector<bool> results;
    // One Init serves both showings: the callback survives the Skip and also answers the later
    // Close. Close is called without waiting for the bar and still reports true, so the lock is on
    // the button and not in Close.
    window->Init({}, [&](bool earned) { results.push_back(earned); });
    window->Show();
    window->Skip();
    EXPECT_FALSE(window->GetSceneObject()->ActiveSelf());
    window->Show();
    window->Close();
    EXPECT_FALSE(window->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    window->Init({}, {});
    window->Show();
    window->Close();  // no callback: nothing to call
}

TEST_F(EditorAdsWindowTest, TheLinkOpensTheAddressAndFadesFromBlueToBlack) {
    ads::EditorAdsWindow* window = Make(AdsType::Interstitial);
    int clicks = 0;
    window->Init([&] { ++clicks; }, {});
    window->Show();
    window->OnLinkClick();
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(engine::Platform::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::Platform::OpenedUrls()[0], shell::BuildSettings::MAKER_WEB_ADDRESS);
    EXPECT_EQ(link->color, engine::Color(0, 0, 1, 1));
    world.Step(0.2);
    EXPECT_EQ(link->color, engine::Color(0, 0, 1, 1)) << "still blue during the wait";
    // Six steps of 0.05 bring the time since the click to 0.5 s, by which the fade must have
    // ended.
    for (int i = 0; i < 6; ++i) world.Step(0.05);
    EXPECT_EQ(link->color, engine::Color::Black());
}

}  // namespace
