/*
 * Runs the ads cheat panel from its real scene template and checks its rows, colours, clicks and
 * scrolling. The fixture binds a fake debug info holding two scripted adapters and one dummy, and
 * Open makes an injected copy of the panel and steps one frame so that it starts. Tests then
 * change the adapters or the tracked list, step the world, and read the result from the buttons or
 * from the calls the adapters recorded. Container and bindings must be complete before a panel is
 * made.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/contracts/IAdsDebugInfo.h"
#include "ads/contracts/IAdsImplementation.h"
#include "ads/house/ADummyAdsImplementation.h"
#include "debug_tools/DebugToolsClasses.h"
#include "debug_tools/panels/AdsBtn.h"
#include "debug_tools/panels/AdsCheatPanel.h"
#include "engine/EngineClasses.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/di/DiContainer.h"
#include "engine/di/RegisterDiClasses.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiRaycaster.h"

using namespace engine;
using ads::AdsType;
using debug_tools::AdsBtn;
using debug_tools::AdsCheatPanel;

namespace {

// An adapter whose readiness and screen state the test sets, and that records what it is asked.
class ScriptedAdapter : public ads::IAdsImplementation {
public:
    explicit ScriptedAdapter(std::string id) : _id(std::move(id)) {}
    // Set by the test and read through IsReadyForShow and IsExecutionNow. A format may be in both
    // sets at once.
    std::set<AdsType> ready, onScreen;
    std::vector<std::string> calls;
    // Stays true once a show call has brought a callback, so one check at the end covers all
    // clicks.
    bool callbackGiven = false;

    std::string ImplId() const override { return _id; }
    std::string Description() const override { return _id + " SDK 1.0"; }
    std::string PriorityId() const override { return _id; }
    void Init(const std::vector<AdsType>&) override {}
    // The callback is tested for being set and then dropped. It is not called, so no ad ever
    // closes by itself here.
    void ShowReward(ads::RewardCloseCallback cb) override { Record("ShowReward", static_cast<bool>(cb)); }
    void ShowRewardedInterstitial(ads::RewardCloseCallback cb) override {
        Record("ShowRewardedInterstitial", static_cast<bool>(cb));
    }
    void ShowInterstitial(ads::CloseCallback cb) override { Record("ShowInterstitial", static_cast<bool>(cb)); }
    void ShowAppOpen(ads::CloseCallback cb) override { Record("ShowAppOpen", static_cast<bool>(cb)); }
    void ShowBanner() override {
        Record("ShowBanner", false);
        // Showing changes what IsExecutionNow answers, which lets a second click on the same
        // button find the banner on screen.
        onScreen.insert(AdsType::Banner);
    }
    void HideBanner() override {
        Record("HideBanner", false);
        onScreen.erase(AdsType::Banner);
    }
    Vector2 GetBannerSize() const override { return {}; }
    bool AppOpen_IsPaused() const override { return false; }
    void SetAppOpen_IsPaused(bool) override {}
    bool IsReadyForShow(AdsType t) const override { return ready.count(t) > 0; }
    bool IsExecutionNow(AdsType t) const override { return onScreen.count(t) > 0; }
    void Dispose() override {}

private:
    void Record(const std::string& call, bool withCallback) {
        calls.push_back(call);
        callbackGiven = callbackGiven || withCallback;
    }
    std::string _id;
};

// Stands for the adapters that get no button but still appear in the information text.
class KidozDummy final : public ads::ADummyAdsImplementation {
public:
    std::string ImplId() const override { return "KidozDummy"; }
};

class FakeDebugInfo : public ads::IAdsDebugInfo {
public:
    // Handed out by reference, so a test that assigns tracked changes what the next panel reads,
    // with no new binding.
    ads::ImplementationList all, tracked;
    const ads::ImplementationList& Implementations() const override { return all; }
    const ads::ImplementationList& ImplementationsToTrack() const override { return tracked; }
};

class AdsCheatPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The classes are registered before a template is loaded, since the scene file holds
        // components of the engine, the injection and the debug tools.
        RegisterEngineClasses();
        RegisterDiClasses();
        debug_tools::RegisterDebugToolsClasses();
        admob = std::make_shared<ScriptedAdapter>("Admob");
        backFill = std::make_shared<ScriptedAdapter>("BackFill");
        dummy = std::make_shared<KidozDummy>();
        // The dummy sits between the two real adapters, so a panel that stopped at it, or left a
        // gap for it, would show in the rows.
        info.all = {admob, dummy, backFill};
        info.tracked = {admob, dummy, backFill};
        container.Bind<ads::IAdsDebugInfo>().FromInstance(&info);
        container.CompleteInstallation();
    }
    // The shipped panel, made as the tool bar makes it, and one frame so that it starts.
    AdsCheatPanel* Open() {
        // Each call loads the template and copies it anew, so a test can open a second panel
        // beside the first. The copy is made by the container because the panel gets its debug
        // info by injection.
        SceneObject* original = SceneFile::LoadTemplate(world, "CheatPanels/Ads");
        EXPECT_NE(original, nullptr);
        SceneObject* copy = container.InstantiateTemplate(*original);
        world.Step(0.02);
        return copy->GetComponent<AdsCheatPanel>();
    }
    // The layout's active rows in order: "# Banner" for a heading, the adapter id for a button.
    static std::vector<std::string> Rows(AdsCheatPanel* panel) {
        std::vector<std::string> rows;
        SceneObject* content = panel->GetSceneObject()->GetTransform().Find("Buttons/Content")->GetSceneObject();
        for (Transform* child : content->GetTransform().Children()) {
            SceneObject* o = child->GetSceneObject();
            // The button that serves as the pattern for the rows stays in the layout but inactive,
            // and must not be counted.
            if (!o->ActiveSelf()) continue;
            if (auto* b = o->GetComponent<AdsBtn>())
                rows.push_back(b->ImplId());
            else if (auto* t = o->GetComponent<Text>())
                rows.push_back("# " + t->GetText());
        }
        return rows;
    }
    // The index counts buttons and not adapters: 0 is Admob and 1 is BackFill, as the dummy
    // between them has none. A wrong type or index throws from at.
    AdsBtn* Button(AdsCheatPanel* panel, AdsType type, std::size_t index) const {
        return panel->Buttons().at(type).at(index).Get();
    }

    World world;
    DiContainer container{world};
    LogCapture log;
    FakeDebugInfo info;
    std::shared_ptr<ScriptedAdapter> admob, backFill;
    std::shared_ptr<KidozDummy> dummy;
};

TEST_F(AdsCheatPanelTest, AHeadingPerFormatThenAButtonPerRealAdapterAndEveryAdapterInTheInformation) {
    AdsCheatPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Five formats with a heading and two buttons each make 15 rows, in this order.
    std::vector<std::string> expected;
    for (const char* format : {"Banner", "Interstitial", "Reward", "RewardedInterstitial", "AppOpen"})
        expected.insert(expected.end(), {std::string("# ") + format, "Admob", "BackFill"});
    EXPECT_EQ(Rows(panel), expected);
    const Text* implInfo = panel->GetSceneObject()->GetTransform().Find("ImplInfo")->GetSceneObject()->GetComponent<Text>();
    // Every entry starts with a line break, the first one included, followed by the id and the
    // description. The dummy is listed here although it has no button.
    EXPECT_EQ(implInfo->GetText(), "\nAdmob Admob SDK 1.0\nKidozDummy DUMMY!\nBackFill BackFill SDK 1.0");
    EXPECT_FALSE(panel->GetSceneObject()->GetTransform().Find("Buttons/Content/AdsBtn")->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Button(panel, AdsType::Reward, 1)->AdsType(), AdsType::Reward);
}

TEST_F(AdsCheatPanelTest, ButtonsAreColouredByTheirAdaptersStateWithinATenthOfASecond) {
    AdsCheatPanel* panel = Open();
    // Green for ready, blue for on screen, red for not ready.
    const Color ready{0.7f, 1.0f, 0.7f, 1.0f}, shown{0.7f, 0.7f, 1.0f, 1.0f}, notReady{1.0f, 0.7f, 0.7f, 1.0f};
    admob->ready = {AdsType::Interstitial, AdsType::Banner};
    admob->onScreen = {AdsType::Banner};  // on screen wins over ready
    backFill->ready = {AdsType::Reward};
    // The two steps add up to 0.11 seconds, just past the tenth of a second within which the
    // colours must follow.
    world.Step(0.05);
    world.Step(0.06);
    struct Case {
        AdsType type;
        std::size_t index;
        Color colour;
    };
    // Admob's banner is both ready and on screen and must be blue. The pairs for Reward and Banner
    // show that the two adapters are not mixed up.
    for (Case c : {Case{AdsType::Banner, 0, shown}, Case{AdsType::Interstitial, 0, ready},
                   Case{AdsType::Reward, 0, notReady}, Case{AdsType::Banner, 1, notReady},
                   Case{AdsType::Reward, 1, ready}, Case{AdsType::AppOpen, 1, notReady}})
        EXPECT_EQ(Button(panel, c.type, c.index)->CurrentColor(), c.colour)
            << ads::ToString(c.type) << " " << c.index;

    // The banner is still in ready, so once it leaves the screen its button must turn from blue to
    // green.
    admob->onScreen.clear();
    world.Step(0.11);
    EXPECT_EQ(Button(panel, AdsType::Banner, 0)->CurrentColor(), ready);
}

TEST_F(AdsCheatPanelTest, ButtonsActOnTheirOwnAdapterDirectly) {
    AdsCheatPanel* panel = Open();
    PointerEventData click;
    // No format is marked ready in this test, yet the calls below arrive: a click does not wait
    // for readiness. The first click shows the banner, the second finds it on screen and hides it,
    // the third shows it again.
    Button(panel, AdsType::Banner, 0)->OnPointerClick(click);
    Button(panel, AdsType::Banner, 0)->OnPointerClick(click);  // a shown banner is hidden
    Button(panel, AdsType::Banner, 0)->OnPointerClick(click);
    Button(panel, AdsType::Interstitial, 0)->OnPointerClick(click);
    Button(panel, AdsType::Reward, 0)->OnPointerClick(click);
    Button(panel, AdsType::RewardedInterstitial, 0)->OnPointerClick(click);
    EXPECT_EQ(admob->calls, (std::vector<std::string>{"ShowBanner", "HideBanner", "ShowBanner", "ShowInterstitial",
                                                      "ShowReward", "ShowRewardedInterstitial"}));
    // The panel passes empty callbacks, so no close or reward is reported back to it.
    EXPECT_FALSE(admob->callbackGiven);
    EXPECT_TRUE(backFill->calls.empty());

    // App open is the exception: the click only writes a line to the log, and the adapter is not
    // asked.
    Button(panel, AdsType::AppOpen, 1)->OnPointerClick(click);
    EXPECT_TRUE(backFill->calls.empty());
    EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"You can't call AppOpen from AdsService"});
}

// Testers scroll the long list with the mouse wheel, over its buttons as anywhere in it.
TEST_F(AdsCheatPanelTest, TheMouseWheelOverTheButtonsScrollsTheList) {
    // On a canvas, as the tool bar shows its panels.
    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* original = SceneFile::LoadTemplate(world, "CheatPanels/Ads");
    ASSERT_NE(original, nullptr);
    AdsCheatPanel* panel = container.InstantiateTemplate(*original, canvas)->GetComponent<AdsCheatPanel>();
    ASSERT_NE(panel, nullptr);
    world.Step(0.02);
    auto* events = world.CreateObject("EventSystem")->AddComponent<EventSystem>();
    // Keeps input of the machine out of the test, so the events sent by hand below are the only
    // ones.
    events->SetReadsInput(false);
    world.Step(0.02);
    // The layout must be worked out before positions are read, or the screen rectangle of the
    // button and the scroll range would not be settled.
    Canvas::ForceUpdateCanvases(world);
    ScrollRect* list = panel->GetSceneObject()->GetTransform().Find("Buttons")->GetSceneObject()->GetComponent<ScrollRect>();
    ASSERT_NE(list, nullptr);
    // A normalized position of 1 is the top of the list. The two checks allow for rounding.
    ASSERT_LT(list->VerticalNormalizedPosition(), 1.0001f);
    ASSERT_GT(list->VerticalNormalizedPosition(), 0.9999f) << "the list opens at its top";
    const Rect button = Button(panel, AdsType::Banner, 0)->GetComponent<RectTransform>()->GetScreenRect();
    // The centre of a button, so the wheel event first meets the button and has to reach the list
    // above it.
    const Vector2 over{button.x + button.width / 2, button.y + button.height / 2};
    ASSERT_FALSE(UiRaycaster::RaycastAll(world, over).empty());
    const float top = list->content->AnchoredPosition().y;

    ASSERT_TRUE(events->ProcessScroll(over, {0, -2}));
    // Two notches down move the content up by twice the sensitivity, which is a growing y of its
    // anchored position.
    EXPECT_NEAR(list->content->AnchoredPosition().y, top + 2 * list->scrollSensitivity, 1e-3) << "down shows the rest";
    EXPECT_LT(list->VerticalNormalizedPosition(), 0.9999f);
    // Five notches up against two down would overshoot by three, so the list has to stop at its
    // starting position.
    ASSERT_TRUE(events->ProcessScroll(over, {0, 5}));
    EXPECT_NEAR(list->content->AnchoredPosition().y, top, 1e-3) << "up stops at the top";
}

TEST_F(AdsCheatPanelTest, AdaptersAddedLaterGetButtonsWhenThePanelOpensAgain) {
    info.tracked = {backFill};
    AdsCheatPanel* first = Open();
    EXPECT_EQ(Rows(first).size(), 10u);  // five headings, BackFill under each
    info.tracked = {admob, dummy, backFill};  // the priority step put the networks in front
    // An open panel keeps the rows it was built with, although the tracked list has changed
    // underneath it.
    EXPECT_EQ(Rows(first).size(), 10u);
    AdsCheatPanel* second = Open();
    // Row 0 is the Banner heading. The dummy tracked between the two adapters leaves no row, so
    // BackFill follows Admob directly.
    EXPECT_EQ(Rows(second).at(1), "Admob");
    EXPECT_EQ(Rows(second).at(2), "BackFill");
}

TEST_F(AdsCheatPanelTest, WithoutAnAdsServiceThePanelShowsNoButtons) {
    World otherWorld;
    // A second container without a binding for the debug info. The class registrations of SetUp
    // take no world, so they serve this one too.
    DiContainer bare(otherWorld);
    bare.CompleteInstallation();
    LogCapture quiet;
    SceneObject* copy = bare.InstantiateTemplate(*SceneFile::LoadTemplate(otherWorld, "CheatPanels/Ads"));
    otherWorld.Step(0.02);
    // Longer than the tenth of a second between colour updates, so a refresh with nothing to show
    // is passed through as well.
    otherWorld.Step(0.2);
    auto* panel = copy->GetComponent<AdsCheatPanel>();
    for (const auto& [type, buttons] : panel->Buttons()) EXPECT_TRUE(buttons.empty());
    EXPECT_TRUE(quiet.Contains(LogLevel::Warning, "AdsCheatPanel: no ads service to show"));
    EXPECT_EQ(copy->GetTransform().Find("ImplInfo")->GetSceneObject()->GetComponent<Text>()->GetText(),
              "no ads service to show");
}

}  // namespace
