/*
 * Feeds simulated touches and mouse presses to the gesture catcher and checks how they are
 * classified, which recent gestures it keeps and when they toggle the cheat service. A gesture
 * type is turned into a press on the default screen, and the press into input phases spread over
 * frames. The code itself is read from the build settings, so the tests follow whatever sequence
 * is configured there. The trusted device list is set before a run starts, and the service and
 * catcher pointers last only as long as that run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "DebugToolsFixture.h"
#include "debug_tools/GestureCodeCatcher.h"
#include "debug_tools/TrustedDevicesData.h"
#include "shell/config/BuildSettings.h"

using namespace engine;
using debug_tools::CheatService;
using debug_tools::GestureCodeCatcher;
using debug_tools::SwypeType;

namespace {

// Distances are taken from (500, 500). At exactly 100 a move is neither below the tap limit nor
// beyond the swipe limit, so it is nothing. A move of 80 on both axes is about 113 long, too long
// for a tap, yet neither axis passes 100. Where two directions fit, right is asked before up and
// up before left.
TEST(GestureClassifyTest, TheFirstMatchingRuleWinsAndLongDiagonalsAreNothing) {
    struct Case {
        const char* what;
        Vector2 to;  // from (500, 500), threshold 100
        std::optional<SwypeType> expected;
    };
    const Case cases[] = {
        {"no move", {500, 500}, SwypeType::Tap},
        {"just short", {599.9f, 500}, SwypeType::Tap},
        {"exactly the threshold is not a tap, nor more than it", {600, 500}, std::nullopt},
        {"right", {700, 520}, SwypeType::Right},
        {"up (y grows upwards)", {480, 700}, SwypeType::Up},
        {"left", {300, 470}, SwypeType::Left},
        {"down", {510, 300}, SwypeType::Down},
        {"right and up: right is asked first", {650, 650}, SwypeType::Right},
        {"left and up: up is asked before left", {350, 650}, SwypeType::Up},
        {"long diagonal within the threshold on each axis", {580, 580}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(GestureCodeCatcher::Classify({500, 500}, c.to, 100), c.expected) << c.what;
}

class GestureCodeCatcherTest : public debug_tools_test::DebugToolsFixture {
protected:
    void SetUp() override {
        DebugToolsFixture::SetUp();
        // Set before the run starts; the tests that expect the code to toggle the tools rely on a
        // trusted device.
        TrustThisDevice(true);
        service = StartRun();
        // An empty path gives the service's own object, and the catcher sits on that same object.
        catcher = Find("")->GetComponent<GestureCodeCatcher>();
        ASSERT_NE(catcher, nullptr);
    }
    // One press from `from` to `to` as a finger does it: down, a move, up, one frame each.
    void Press(Vector2 from, Vector2 to, bool mouse = false) {
        if (mouse) {
            Input::FeedMouseButton(true, from);
            Step();
            Input::FeedMouseMove(to);
            Step();
            Input::FeedMouseButton(false, to);
            Step();
        } else {
            // Each phase gets a frame of its own, because Step also begins a new input frame. Fed
            // together, the phases would reach the catcher within a single frame.
            Input::FeedTouch(0, TouchPhase::Began, from);
            Step();
            Input::FeedTouch(0, TouchPhase::Moved, to);
            Step();
            Input::FeedTouch(0, TouchPhase::Ended, to);
            Step();
        }
        // A frame without new input separates this press from the next.
        Step();
    }
    void Gesture(SwypeType type) {
        const Vector2 centre{540, 960};
        // The threshold is 1920 / 5 = 384, so 500 along one axis is a clear swipe. The long
        // diagonal uses 300 on each axis: its length of about 424 is too much for a tap, while
        // neither axis reaches 384.
        const float d = 500;  // beyond the threshold of a 1080 x 1920 screen (384)
        switch (type) {
            case SwypeType::Up: Press(centre, {centre.x, centre.y + d}); break;
            case SwypeType::Down: Press(centre, {centre.x, centre.y - d}); break;
            case SwypeType::Left: Press(centre, {centre.x - d, centre.y}); break;
            case SwypeType::Right: Press(centre, {centre.x + d, centre.y}); break;
            case SwypeType::Tap: Press(centre, {centre.x + 10, centre.y}); break;
            case SwypeType::None: Press(centre, {centre.x + 300, centre.y + 300}); break;  // long diagonal
        }
    }
    // The settings hold plain numbers, so the cast relies on them matching the values of
    // SwypeType.
    std::vector<SwypeType> Code() const {
        std::vector<SwypeType> code;
        for (int g : shell::BuildSettings::CHEAT_GESTURE_CODE) code.push_back(static_cast<SwypeType>(g));
        return code;
    }
    void PlayCode() {
        for (SwypeType g : Code()) Gesture(g);
    }
    // A gesture of the settings' five that is not `g`.
    static SwypeType Other(SwypeType g) { return g == SwypeType::Up ? SwypeType::Down : SwypeType::Up; }

    // Both point into the current run's world. StartRun destroys the previous world, so they must
    // be fetched again before further use.
    CheatService* service = nullptr;
    GestureCodeCatcher* catcher = nullptr;
};

TEST_F(GestureCodeCatcherTest, TheThresholdIsAFifthOfTheLongerScreenSide) {
    EXPECT_EQ(catcher->MinSwypeDistance(), std::max(Platform::ScreenWidth(), Platform::ScreenHeight()) / 5);
    // 383 is one short of the threshold, so both presses are taps. A fifth of the shorter side
    // would be 216 and would make them a right and a down swipe.
    Press({540, 960}, {540 + 383, 960});
    Press({540, 960}, {540, 960 - 383});
    EXPECT_EQ(catcher->Swypes(), (std::vector<SwypeType>{SwypeType::Tap, SwypeType::Tap}));
}

TEST_F(GestureCodeCatcherTest, TheSecretSequenceTogglesTheToolsOnATestersDeviceAndTheStateSurvivesARestart) {
    ASSERT_FALSE(service->IsEnabled());
    PlayCode();
    EXPECT_EQ(catcher->Swypes(), Code());
    EXPECT_TRUE(service->IsEnabled());
    EXPECT_TRUE(Find("Canvas")->ActiveSelf());
    // The new run shares nothing with the old one but the stored preferences, so the enabled state
    // must come from there. The catcher is not fetched again because it is not used after this.
    service = StartRun();
    EXPECT_TRUE(service->IsEnabled());
}

// Outside a development build a code anyone can learn opens nothing on a player's device, and the
// player's build trusts no device at all.
TEST_F(GestureCodeCatcherTest, TheSecretSequenceOpensNothingOnAPlayersDeviceOrInThePlayersBuild) {
    struct Case {
        const char* what;
        std::function<void()> devices;
    };
    const Case cases[] = {
        {"an untrusted device", [this] { TrustThisDevice(false); }},
        {"the player's build's shipped list",
         [] { debug_tools::TrustedDevicesData::DevicesIds = debug_tools::TrustedDevicesData::ShippedIds(true); }},
    };
    EXPECT_TRUE(debug_tools::TrustedDevicesData::ShippedIds(true).empty());
    // The list is changed before StartRun, so each case begins with a new service and catcher that
    // have seen no gestures.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.devices();
        service = StartRun();
        catcher = Find("")->GetComponent<GestureCodeCatcher>();
        ASSERT_NE(catcher, nullptr);
        PlayCode();
        EXPECT_EQ(catcher->Swypes(), Code()) << "the gestures were seen";
        EXPECT_FALSE(service->IsEnabled());
        EXPECT_FALSE(Find("Canvas")->ActiveSelf()) << "nothing of the tools is shown";
        // Played a second time, since the refusal has to hold for a repeated code as well.
        PlayCode();
        EXPECT_FALSE(service->IsEnabled());
    }
}

TEST_F(GestureCodeCatcherTest, TheWindowMatchesAfterExtraGesturesBeforeIt) {
    const std::vector<SwypeType> code = Code();
    Gesture(Other(code[0]));
    Gesture(SwypeType::Tap);
    // The code's first gesture is played once on its own, so a false start comes right before the
    // real sequence. Of the 13 gestures only the last ten stay in the window, and they are the
    // code.
    Gesture(code[0]);
    PlayCode();
    EXPECT_EQ(catcher->Swypes(), code);
    EXPECT_TRUE(service->IsEnabled());
}

TEST_F(GestureCodeCatcherTest, ALongDiagonalRecordsNothingButComparesAgainAndTogglesASecondTime) {
    PlayCode();
    ASSERT_TRUE(service->IsEnabled());
    // This press adds nothing, but its end still triggers the comparison. The window still equals
    // the code, so the tools are toggled again, this time off.
    Gesture(SwypeType::None);
    EXPECT_EQ(catcher->Swypes(), Code()) << "nothing recorded, the window is still the code";
    EXPECT_FALSE(service->IsEnabled());
}

TEST_F(GestureCodeCatcherTest, AWrongGestureInTheSequenceDoesNotToggle) {
    std::vector<SwypeType> code = Code();
    // With ten gestures the wrong one is tried at positions 0, 3, 6 and 9, which takes in both the
    // first and the last.
    for (std::size_t wrong = 0; wrong < code.size(); wrong += 3) {
        std::vector<SwypeType> attempt = code;
        attempt[wrong] = Other(code[wrong]);
        for (SwypeType g : attempt) Gesture(g);
        EXPECT_FALSE(service->IsEnabled()) << "wrong gesture at " << wrong;
        // The window stays at ten although later attempts have fed many more gestures.
        EXPECT_EQ(catcher->Swypes().size(), 10u);
        Gesture(SwypeType::Tap);  // breaks any accidental match before the next attempt
    }
}

TEST_F(GestureCodeCatcherTest, TheMouseCountsAsWellAsTouches) {
    Press({540, 960}, {540 + 500, 960}, true);
    Press({540, 960}, {540, 960}, true);
    EXPECT_EQ(catcher->Swypes(), (std::vector<SwypeType>{SwypeType::Right, SwypeType::Tap}));
}

}  // namespace
