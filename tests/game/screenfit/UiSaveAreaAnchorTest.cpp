/*
 * Checks how UiSaveAreaAnchor moves an element clear of an ad banner and the screen's insets. Both
 * are given in pixels and turned into canvas units with k, the reference height divided by the
 * screen height, then combined with the designed position according to the align. The usual path
 * is to set the screen, build a scene, inject the ads service and wake it; after that a banner
 * event moves the element at once, while a changed screen or banner size is picked up when the
 * world steps.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "ScreenfitSupport.h"
#include "engine/EngineClasses.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/GameClasses.h"
#include "game/screenfit/UiSaveAreaAnchor.h"
#include "game/support/RecordingAdsService.h"
#include "support/FreshProcess.h"

using namespace engine;
using screenfit_test::Screen;
using screenfit_test::SetField;
using screenfit_test::UseScreen;

namespace {

// Hands out the recording ads service, as the container does.
class AdsResolver : public ServiceResolver {
public:
    explicit AdsResolver(ads::IAdsService* ads) : _ads(ads) {}
    // The result travels as an untyped pointer, so it must be exactly an IAdsService pointer, the
    // type it was asked for. A request for another type gets null.
    void* Resolve(std::type_index type) override {
        return type == std::type_index(typeid(ads::IAdsService)) ? _ads : nullptr;
    }

private:
    // Borrowed: the resolver only lives for the injection calls, while the service belongs to the
    // fixture.
    ads::IAdsService* _ads;
};

// A canvas scaled to match a reference height (so k = reference height / screen height) with one
// anchored element, designed at y = -20. The builder fills the align and the reference height.
std::string Scene(const char* align, float referenceHeight, bool needToSaveY = true) {
    // With matchWidthOrHeight at 1 only the height counts, which keeps k easy to work out. The
    // designed x of 7 is there to show which aligns reset it to 0 and which leave it alone.
    return std::string(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"},
         {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "matchWidthOrHeight": 1,
                                             "referenceResolution": [500, )") +
           std::to_string(referenceHeight) + R"(]}}],
       "children": [{"name": "Bar", "components": [
         {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [7, -20],
                                              "sizeDelta": [-40, -30]}},
         {"type": "UiSaveAreaAnchor", "fields": {"_align": ")" +
           align + R"(", "needToSaveY": )" + (needToSaveY ? "true" : "false") + R"(}}]}]}]})";
}

class UiSaveAreaAnchorTest : public test::FreshProcess {
protected:
    void SetUp() override {
        RegisterEngineClasses();
        game::RegisterGameClasses();
    }
    // Builds, injects the ads service (as the scene-built hook does) and wakes.
    RectTransform* Load(const std::string& text) { return Load(world, text); }
    RectTransform* Load(World& into, const std::string& text) {
        SceneLoadResult r = SceneFile::Build(into, text, "anchor.json", false);
        EXPECT_TRUE(r.ok) << r.error;
        SceneObject* bar = r.roots.front()->GetTransform().Find("Bar")->GetSceneObject();
        // Each load replaces this pointer, so a test that needs an earlier anchor has to copy it
        // first.
        anchor = bar->GetComponent<game::UiSaveAreaAnchor>();
        AdsResolver resolver(&adsService);
        // Injection comes before waking, so a banner that is already showing is part of the first
        // placement.
        for (const InjectionInfo& inject : anchor->GetClass().injectedMethods)
            inject.inject(anchor, resolver);
        for (SceneObject* root : r.roots) into.Wake(*root);
        return bar->GetComponent<RectTransform>();
    }
    void ShowBanner(float height) {
        // The size is set before the event is raised, because listeners place themselves during
        // that call. The tests read the new position straight afterwards, without a step.
        adsService.bannerSize = {320, height};
        adsService.ShowBanners();
        adsService.RaiseBannerStateUpdated();
    }
    void HideBanner() {
        adsService.HideBanners();
        adsService.RaiseBannerStateUpdated();
    }

    // Outlives the world, as the container outlives the scene: elements unsubscribe as they go.
    test::RecordingAdsService adsService;
    // Declared after the ads service because members are destroyed in reverse order: the world and
    // its elements go first, while the service they unsubscribe from still exists.
    World world;
    LogCapture log;
    game::UiSaveAreaAnchor* anchor = nullptr;
};

// The banner takes 150 * 0.5 = 75 units, so y goes from -20 to -95. Going back to exactly -20
// shows that each placement starts from the designed y and not from the current one.
TEST_F(UiSaveAreaAnchorTest, TopElementMovesBelowTheBannerAndBackWhenItGoes) {
    UseScreen(Screen(1080, 1920));
    RectTransform* bar = Load(Scene("Top", 960));  // k = 0.5
    EXPECT_EQ(bar->AnchoredPosition(), Vector2(0, -20));
    ShowBanner(150);
    EXPECT_EQ(bar->AnchoredPosition(), Vector2(0, -95));
    HideBanner();
    EXPECT_EQ(bar->AnchoredPosition(), Vector2(0, -20));
}

// A window resized while the game runs changes the pixels per canvas unit; the banner's room
// follows at the end of that frame, without waiting for the next banner change.
TEST_F(UiSaveAreaAnchorTest, TopElementFollowsAResizedScreenAndABannerThatChangesItsHeight) {
    UseScreen(Screen(1080, 1920));
    RectTransform* bar = Load(Scene("Top", 960));  // k = 0.5
    ShowBanner(150);
    EXPECT_EQ(bar->AnchoredPosition(), Vector2(0, -95));
    // Here k is about 0.889, so the banner takes about 133.3 units and y becomes about -153.3; the
    // value is not exact in a float, hence the tolerance.
    UseScreen(Screen(1920, 1080));  // k = 960 / 1080
    world.Step(0.02);
    EXPECT_NEAR(bar->AnchoredPosition().y, -20 - 150 * 960.f / 1080.f, 1e-3f);
    UseScreen(Screen(1080, 1920));
    world.Step(0.02);
    EXPECT_EQ(bar->AnchoredPosition(), Vector2(0, -95));
    // A banner that changes its height with the screen (its own canvas scaling) is followed too.
    adsService.bannerSize = {320, 100};
    // No banner event is raised here, so the step itself has to notice the new height: -20 - 100 *
    // 0.5 = -70.
    world.Step(0.02);
    EXPECT_EQ(bar->AnchoredPosition(), Vector2(0, -70));
}

// With k = 0.5 the 110 pixel notch is 55 units, the 60 pixel bar 30 and the banner 75. Top adds to
// the designed y: -20 - 75 - 55 = -150. Bottom gives -20 + 30 = 10 and leaves the banner out. Full
// replaces the vertical offsets with 30 and -130 but keeps the horizontal ones, and FullScreen
// replaces all four, so left and right insets of 20 and 40 pixels become 10 and -20.
TEST_F(UiSaveAreaAnchorTest, EachAlignKeepsClearOfBannerAndInsets) {
    struct Case {
        const char* name;
        DeviceProfile screen;
        const char* align;
        float referenceHeight;
        float banner;  // pixels; 0: none
        Vector2 anchored, offsetMin, offsetMax;
    };
    // Designed: anchored (7, -20), size delta (-40, -30) over stretched anchors, so the offsets are
    // min (27, -5) and max (-13, -35).
    const Case cases[] = {
        {"None leaves it", Screen(1080, 2400, 110, 60), "None", 1200, 150, {7, -20}, {27, -5}, {-13, -35}},
        {"Top, banner and notch",
         Screen(1080, 2400, 110, 60),
         "Top",
         1200,
         150,
         {0, -150},
         {20, -135},
         {-20, -165}},
        {"Top, notch only", Screen(1080, 2400, 110, 60), "Top", 1200, 0, {0, -75}, {20, -60}, {-20, -90}},
        {"Bottom above the gesture bar",
         Screen(1080, 2400, 110, 60),
         "Bottom",
         1200,
         150,
         {0, 10},
         {20, 25},
         {-20, -5}},
        {"Full", Screen(1080, 2400, 110, 60), "Full", 1200, 150, {7, -50}, {27, 30}, {-13, -130}},
        {"FullScreen, landscape notch left",
         Screen(2400, 1080, 0, 0, 90, 0),
         "FullScreen",
         1080,
         50,
         {45, -25},
         {90, 0},
         {0, -50}},
        {"FullScreen, insets everywhere",
         Screen(1080, 2400, 110, 60, 20, 40),
         "FullScreen",
         1200,
         0,
         {-5, -12.5f},
         {10, 30},
         {-20, -55}},
    };
    for (const Case& c : cases) {
        UseScreen(c.screen);
        // The service is shared by all the cases, so a banner left from the previous one would
        // spoil the case that expects none.
        adsService.HideBanners();
        if (c.banner > 0) {
            adsService.bannerSize = {320, c.banner};
            adsService.ShowBanners();
        }
        // A world for each case: its elements are gone before the next case changes the screen and
        // the banner.
        World local;
        RectTransform* bar = Load(local, Scene(c.align, c.referenceHeight));
        EXPECT_EQ(bar->AnchoredPosition(), c.anchored) << c.name;
        EXPECT_EQ(bar->OffsetMin(), c.offsetMin) << c.name;
        EXPECT_EQ(bar->OffsetMax(), c.offsetMax) << c.name;
    }
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(UiSaveAreaAnchorTest, NotchedPhoneProfileWithABanner) {
    ASSERT_TRUE(Platform::SetDeviceProfile("phone-notch"));  // 1080 × 2400, 110 px notch, 60 px bar
    adsService.bannerSize = {1080, 150};
    adsService.ShowBanners();
    RectTransform* bar = Load(Scene("Top", 1200));  // k = 0.5
    EXPECT_EQ(bar->AnchoredPosition(), Vector2(0, -20 - 75 - 55));
    HideBanner();
    EXPECT_EQ(bar->AnchoredPosition(), Vector2(0, -20 - 55));
}

TEST_F(UiSaveAreaAnchorTest, AnElementInjectedAfterWakingCatchesUp) {
    UseScreen(Screen(1080, 1920));
    ShowBanner(100);
    SceneLoadResult r = SceneFile::Build(world, Scene("None", 960), "late.json", false);
    ASSERT_TRUE(r.ok) << r.error;
    for (SceneObject* root : r.roots) world.Wake(*root);
    SceneObject* late = world.CreateDormantObject("Late", r.roots.front(), false);
    RectTransform& rect = RectTransform::Ensure(*late);
    // Set before waking, so that -20 is in place as the designed y when the component starts.
    rect.SetAnchoredPosition({0, -20});
    auto* added = late->AddComponent<game::UiSaveAreaAnchor>();
    world.Wake(*late);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(0, -20));  // no service yet: no banner known
    AdsResolver resolver(&adsService);
    // Injecting into an element that is already awake must place it again by itself: the 100 pixel
    // banner takes 50 units and y becomes -70 with no step or banner event in between. The
    // component keeps its default align here, which moves it down as Top does.
    for (const InjectionInfo& inject : added->GetClass().injectedMethods) inject.inject(added, resolver);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(0, -70));
    HideBanner();
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(0, -20));
}

// Only the bar's 60 * 0.5 = 30 units remain; with the designed y of -20 saved, the result would be
// 10.
TEST_F(UiSaveAreaAnchorTest, WithoutSavingYTheDesignedPositionIsIgnored) {
    UseScreen(Screen(1080, 2400, 110, 60));
    RectTransform* bar = Load(Scene("Bottom", 1200, false));
    EXPECT_EQ(bar->AnchoredPosition(), Vector2(0, 30));
}

TEST_F(UiSaveAreaAnchorTest, ADisabledElementIgnoresBannerChangesAndCatchesUpWhenEnabled) {
    UseScreen(Screen(1080, 1920));
    RectTransform* bar = Load(Scene("Top", 960));
    anchor->SetEnabled(false);
    ShowBanner(100);
    EXPECT_EQ(bar->AnchoredPosition(), Vector2(0, -20));
    // Enabling has to read the banner's current state, because the event was raised while the
    // element was disabled and is not repeated.
    anchor->SetEnabled(true);
    EXPECT_EQ(bar->AnchoredPosition(), Vector2(0, -70));
    HideBanner();
    EXPECT_EQ(bar->AnchoredPosition(), Vector2(0, -20));
}

TEST_F(UiSaveAreaAnchorTest, ADestroyedElementStopsListeningAndTheOthersGoOn) {
    UseScreen(Screen(1080, 1920));
    Load(Scene("Top", 960));
    // Kept before the second load overwrites the fixture's pointer.
    game::UiSaveAreaAnchor* gone = anchor;
    RectTransform* kept = Load(Scene("Top", 960));
    world.Destroy(gone->GetSceneObject());
    world.Step(0.02);
    ShowBanner(100);  // the address sanitizer reports it if the destroyed one still listens
    EXPECT_EQ(kept->AnchoredPosition(), Vector2(0, -70));
}

// The message is the one CanvasInfo raises, with the component and the object's name added, and it
// reaches the log instead of the caller. The x of 7 is checked as well as y, since a partly
// applied placement could already have set it to 0.
TEST_F(UiSaveAreaAnchorTest, WithoutACanvasScalerTheErrorIsLoggedAndTheElementStays) {
    UseScreen(Screen(1080, 1920));
    SceneLoadResult r = SceneFile::Build(world, R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Bar", "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [7, -20]}}, {"type": "UiSaveAreaAnchor"}]}]}]})",
                                         "noscaler.json", false);
    ASSERT_TRUE(r.ok) << r.error;
    for (SceneObject* root : r.roots) world.Wake(*root);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "You must have CanvasScaler in up of hierarchy! (UiSaveAreaAnchor on Bar)"));
    auto* bar = r.roots.front()->GetTransform().Find("Bar")->GetSceneObject()->GetComponent<RectTransform>();
    EXPECT_EQ(bar->AnchoredPosition(), Vector2(7, -20));
}

}  // namespace
