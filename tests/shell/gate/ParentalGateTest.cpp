// The grown-up's gate in front of the links that leave the game: off, a link opens at once; on,
// only a three-second hold opens it, and nothing behind the gate can be reached meanwhile.
#include "shell/gate/ParentalGate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/house/StoreLinkOpener.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiClasses.h"
#include "engine/ui/UiImage.h"
#include "shell/ShellClasses.h"
#include "shell/config/AppConfigProvider.h"
#include "shell/config/BuildSettings.h"
#include "shell/config/TargetStore.h"
#include "shell/config/WebLinks.h"

namespace {

using engine::Platform;
using engine::Vector2;
using shell::ParentalGate;
using Urls = std::vector<std::string>;

// The gate's setting, the screen size and the opened addresses are static and outlast a test, so
// TearDown resets them. Time moves only through Step, and presses come from Down and Up.
class ParentalGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterUiClasses();
        shell::RegisterShellClasses();
        // A fixed screen size keeps the points from CentreOf independent of the machine's display.
        engine::Canvas::SetScreenSizeOverride(Vector2(1080, 1920));
        Platform::ClearOpenedUrls();
        events = world.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        events->SetReadsInput(false);
    }
    void TearDown() override {
        // An empty value drops the override, so that Required is read from the configuration
        // again.
        ParentalGate::SetRequired(std::nullopt);
        engine::Canvas::SetScreenSizeOverride(std::nullopt);
        Platform::ClearOpenedUrls();
    }
    // A quarter second is exact in binary, so twelve steps add up to 3 seconds with no rounding at
    // the limit. The layout is refreshed afterwards so that the next press meets current
    // rectangles.
    void Step(double seconds = 0.25) {
        world.Step(seconds);
        engine::Canvas::ForceUpdateCanvases(world);
    }
    // The control needs a RectTransform on its own object. The layout is updated first, because
    // the control may have been created a moment ago.
    Vector2 CentreOf(engine::Component* control) {
        engine::Canvas::ForceUpdateCanvases(world);
        const engine::Rect r = control->GetComponent<engine::RectTransform>()->GetScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // A press without its release stays down over the following steps, which is how the tests hold
    // a button.
    void Down(Vector2 p) { events->ProcessPointer({0, p, true, false, false}); }
    void Up(Vector2 p) { events->ProcessPointer({0, p, false, true, false}); }
    void Click(Vector2 p) {
        Down(p);
        Up(p);
    }

    engine::World world;
    engine::EventSystem* events = nullptr;
};

const std::string PRIVACY(shell::BuildSettings::PRIVACY_POLICY_URL);

// The url is what must reach the platform, which can differ from what open was given: the house ad
// starts as a market link and ends as a web page.
struct Link {
    const char* what;
    std::function<void()> open;
    std::string url;
};

std::vector<Link> Links() {
    return {
        // On this desktop build the store apps' links open as the stores' web pages.
        {"rate", [] { shell::WebLinks::RateGame(); },
         shell::WebLinks::ForThisPlatform(std::string(shell::WebLinks::RateGameUrl(shell::TargetStore::StoreId())))},
        {"more games", [] { shell::WebLinks::OpenMoreGames(); },
         shell::WebLinks::ForThisPlatform(std::string(shell::WebLinks::MoreGamesUrl(shell::TargetStore::StoreId())))},
        {"privacy", [] { ParentalGate::OpenLink(PRIVACY); }, PRIVACY},
        {"house ad", [] { ads::StoreLinkOpener::Open("market://details?id=com.quillfable.other"); },
         "https://play.google.com/store/apps/details?id=com.quillfable.other"},
    };
}

TEST_F(ParentalGateTest, OffEveryLinkOpensAtOnce) {
    ParentalGate::SetRequired(false);
    for (const Link& link : Links()) {
        Platform::ClearOpenedUrls();
        // No Step follows before the checks, so the link has to open within the call itself.
        link.open();
        EXPECT_EQ(Platform::OpenedUrls(), Urls{link.url}) << link.what;
        EXPECT_EQ(ParentalGate::Shown(), nullptr) << link.what;
    }
}

TEST_F(ParentalGateTest, OnOnlyAThreeSecondHoldOpensTheLink) {
    ParentalGate::SetRequired(true);
    for (const Link& link : Links()) {
        SCOPED_TRACE(link.what);
        Platform::ClearOpenedUrls();
        link.open();
        ParentalGate* gate = ParentalGate::Shown();
        ASSERT_NE(gate, nullptr);
        // The pending address is already the final one: the market link was turned into its web
        // page before the gate took it.
        EXPECT_EQ(gate->PendingUrl(), link.url);
        EXPECT_TRUE(Platform::OpenedUrls().empty());

        const Vector2 hold = CentreOf(gate->holdButton.Get());
        // Let go after 2.5 seconds: nothing opens and the task starts again.
        Down(hold);
        for (int i = 0; i < 10; ++i) Step();
        // Ten steps of 0.25 make 2.5 of the 3 seconds, a fill of about 0.833.
        EXPECT_NEAR(gate->holdFill->FillAmount(), 2.5 / 3, 1e-4);
        Up(hold);
        Step();
        EXPECT_EQ(gate->HeldSeconds(), 0);
        EXPECT_TRUE(Platform::OpenedUrls().empty());

        // The second try must last the full time. If the first still counted, these eleven steps
        // would bring the total to 5.25 seconds and the link would open too early.
        Down(hold);
        for (int i = 0; i < 11; ++i) Step();
        EXPECT_TRUE(Platform::OpenedUrls().empty()) << "2.75 seconds";
        // The twelfth step reaches 3 seconds and opens the link while the button is still down;
        // the release is not what triggers it.
        Step();
        EXPECT_EQ(Platform::OpenedUrls(), Urls{link.url});
        Up(hold);
        Step();
        EXPECT_EQ(ParentalGate::Shown(), nullptr);
        EXPECT_EQ(world.Find("ParentalGate"), nullptr);
    }
}

TEST_F(ParentalGateTest, OnNothingBehindTheGateCanBePressedAndCloseOpensNothing) {
    ParentalGate::SetRequired(true);
    // A control of the game right under the gate's veil.
    engine::SceneObject* canvasObject = world.CreateObject("GameCanvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::SceneObject* buttonObject = world.CreateObject("BtnPrivacy", canvasObject);
    // With anchors and pivot in one corner, the size delta is the button's whole size, 200 by 200.
    auto& rect = engine::RectTransform::Ensure(*buttonObject);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({200, 200});
    buttonObject->AddComponent<engine::UiImage>();
    auto* button = buttonObject->AddComponent<engine::Button>();
    int gamePresses = 0;
    // The counter shows whether a press reached the game's button, apart from what the gate then
    // does.
    button->onClick.AddListener([&] {
        ParentalGate::OpenLink(PRIVACY);
        ++gamePresses;
    });

    Click(CentreOf(button));
    ASSERT_EQ(gamePresses, 1);
    ParentalGate* gate = ParentalGate::Shown();
    ASSERT_NE(gate, nullptr);
    // The same point as before, but the gate now lies above the button, so the count stays at 1.
    Click(CentreOf(button));
    EXPECT_EQ(gamePresses, 1) << "the veil takes the press";

    Click(CentreOf(gate->closeButton.Get()));
    // The gate is checked only after a step, once the close has taken effect.
    Step();
    EXPECT_EQ(ParentalGate::Shown(), nullptr);
    EXPECT_TRUE(Platform::OpenedUrls().empty());
    Click(CentreOf(button));
    EXPECT_EQ(gamePresses, 2) << "the game's controls work again";
}

// What is for grown-ups only besides links (quitting, the consent choice) waits for the same task.
TEST_F(ParentalGateTest, AGuardedActionRunsAtOnceWhenOffAndOnlyAfterTheHoldWhenOn) {
    // Shared by every guarded action below, so the expected values add up: 1 with the gate off, 2
    // after the full hold, and still 2 after the replaced and the cancelled action.
    int runs = 0;
    ParentalGate::SetRequired(false);
    ParentalGate::Guard([&] { ++runs; }, "For grown-ups: hold to quit.");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ParentalGate::Shown(), nullptr);

    ParentalGate::SetRequired(true);
    ParentalGate::Guard([&] { ++runs; }, "For grown-ups: hold to quit.");
    ParentalGate* gate = ParentalGate::Shown();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->prompt->GetText(), "For grown-ups: hold to quit.");
    // An action has no address, so the pending one is empty although the gate is showing.
    EXPECT_TRUE(gate->PendingUrl().empty());
    const Vector2 hold = CentreOf(gate->holdButton.Get());
    Down(hold);
    for (int i = 0; i < 11; ++i) Step();
    EXPECT_EQ(runs, 1) << "2.75 seconds";
    Step();
    EXPECT_EQ(runs, 2);
    Up(hold);
    Step();
    EXPECT_EQ(ParentalGate::Shown(), nullptr);

    // A link asked for while the gate shows for an action replaces it: the action never runs.
    ParentalGate::Guard([&] { ++runs; }, "For grown-ups: hold to quit.");
    ParentalGate::OpenLink(PRIVACY);
    gate = ParentalGate::Shown();
    ASSERT_NE(gate, nullptr);
    // The default prompt is back, so the replaced action's text does not stay on a gate that now
    // guards a link.
    EXPECT_EQ(gate->prompt->GetText(), ParentalGate::PROMPT);
    Down(CentreOf(gate->holdButton.Get()));
    for (int i = 0; i < 12; ++i) Step();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Platform::OpenedUrls(), Urls{PRIVACY});
    // Closed without the task, nothing runs.
    Up(hold);
    // Lets the finished gate go before the next Guard, so that Cancel acts on a new one.
    Step();
    ParentalGate::Guard([&] { ++runs; }, "For grown-ups: hold to quit.");
    ASSERT_NE(ParentalGate::Shown(), nullptr);
    ParentalGate::Shown()->Cancel();
    Step();
    EXPECT_EQ(runs, 2);
}

TEST_F(ParentalGateTest, TheShippedConfigurationAsksForTheGateOnlyInTheAppStore) {
    shell::AppConfigProvider provider;
    // The comparison works both ways: the App Store's entry must ask for the gate, and another
    // store's entry that did so would fail too.
    for (const auto& [store, config] : provider.AppConfig().MobileStoreConfigs)
        EXPECT_EQ(config.ParentalGate_required, store == shell::StoreId::STORE_APPSTORE) << static_cast<int>(store);
    // This build's store is Google Play: read from the configuration, the gate is off.
    ParentalGate::SetRequired(std::nullopt);
    EXPECT_FALSE(ParentalGate::Required());
}

}  // namespace
