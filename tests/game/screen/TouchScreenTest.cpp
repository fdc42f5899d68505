// The touch source: taps against drags at the scaled tolerance, presses swallowed by controls.
#include <gtest/gtest.h>

#include "DressUpScene.h"
#include "engine/input/Input.h"

namespace {

using dressup_test::DressUpFixture;
using dressup_test::DressUpOptions;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

constexpr Vector2 FREE_POINT{800, 250};   // no control there
constexpr Vector2 ON_BUTTON{950, 750};    // the close-up button

// Events are written down as text in the order they arrive, so a test compares a whole sequence
// and notices an extra, missing or misplaced event as well as a wrong position.
class TouchScreenTest : public DressUpFixture {
protected:
    // This needs the touch object from Build(), and tests call it once: a second call would record
    // each event twice.
    void Listen() {
        touch->OnTouchDownEvent.AddListener([this](Vector3 p) { record.push_back("down " + Text(p)); });
        touch->OnTouchUpEvent.AddListener([this](Vector3 p) { record.push_back("up " + Text(p)); });
        touch->OnTapEvent.AddListener([this](Vector3 p) { record.push_back("tap " + Text(p)); });
        touch->OnDragEvent.AddListener(
            [this](Vector3 d, Vector3 p) { record.push_back("drag " + Text(d) + " at " + Text(p)); });
        touch->OnCanceledTapEvent.AddListener([this] { record.push_back("cancel"); });
    }
    // The casts drop any fraction, so the tests move by whole pixels to keep the text exact.
    static std::string Text(Vector3 p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    // One call is one frame with one phase. The step is what lets the scene see the fed input, so
    // two phases never share a frame.
    void Touch(TouchPhase phase, Vector2 p) {
        engine::Input::BeginFrame();
        engine::Input::FeedTouch(0, phase, p);
        world->Step(0.02);
    }
    void Mouse(bool down, Vector2 p) {
        engine::Input::BeginFrame();
        engine::Input::FeedMouseButton(down, p);
        world->Step(0.02);
    }
    void MouseMove(Vector2 p) {
        engine::Input::BeginFrame();
        engine::Input::FeedMouseMove(p);
        world->Step(0.02);
    }
    // Handing the record over also empties it, so the next gesture in the same test starts from
    // nothing.
    std::vector<std::string> Take() { return std::exchange(record, {}); }

    std::vector<std::string> record;
};

TEST_F(TouchScreenTest, TheDragThresholdIsTheScaledToleranceRoundedHalfToEven) {
    struct Case {
        float tolerance, scale;
        int threshold;
    };
    // Three products are ties: 10.25 x 2 = 20.5 gives 20, 10.75 x 2 = 21.5 gives 22, and 2.5 x 1
    // gives 2. Rounding halves up would give 21 and 3 for the first and last.
    for (const Case c : {Case{10, 2, 20}, Case{10.25f, 2, 20}, Case{10.75f, 2, 22}, Case{7, 1, 7}, Case{2.5f, 1, 2}}) {
        Fresh();
        Build([&](DressUpOptions& o) {
            o.tapTolerance = c.tolerance;
            o.canvasScale = c.scale;
        });
        // The pixel tolerance keeps its fraction, 20.5 in the second case, while the event
        // system's threshold is the rounded integer 20.
        EXPECT_FLOAT_EQ(touch->tapTolerancePixels, c.tolerance * c.scale);
        EXPECT_EQ(events->pixelDragThreshold, c.threshold) << c.tolerance << " x " << c.scale;
    }
}

TEST_F(TouchScreenTest, RoundHalfToEven) {
    // Ties go to the even neighbour on both sides of zero, so -0.5 gives 0 and -1.5 gives -2. The
    // values 20.49 and 20.51 are no ties and go to the nearest integer.
    const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {20.49f, 20}, {20.51f, 21}, {-0.5f, 0}, {-1.5f, -2}};
    for (auto [value, expected] : cases) EXPECT_EQ(game::TouchScreen::RoundHalfToEven(value), expected) << value;
}

TEST_F(TouchScreenTest, AFingerMovingWithinTheScaledToleranceTapsAndBeyondItDrags) {
    Build([](DressUpOptions& o) { o.canvasScale = 2; });  // tolerance 10 canvas units = 20 pixels
    Step();
    Listen();
    struct Case {
        float move;
        std::vector<std::string> events;
    };
    // The threshold is 20 pixels. A move of 19 stays a tap, reported after the up event. A move of
    // 21 is a drag whose first delta covers the whole way from the press; its release sends up,
    // then a closing drag with a zero delta, and no tap.
    const Case cases[] = {
        {19, {"down 800,250", "up 819,250", "tap 819,250"}},
        {21, {"down 800,250", "drag 21,0 at 821,250", "up 821,250", "drag 0,0 at 821,250"}},
    };
    for (const Case& c : cases) {
        Touch(TouchPhase::Began, FREE_POINT);
        Touch(TouchPhase::Moved, FREE_POINT + Vector2(c.move, 0));
        Touch(TouchPhase::Ended, FREE_POINT + Vector2(c.move, 0));
        EXPECT_EQ(Take(), c.events) << c.move << " pixels";
        // The flag must be down again after the release, or the next case would begin in the
        // middle of a drag.
        EXPECT_FALSE(touch->bIsDragging);
    }
}

TEST_F(TouchScreenTest, TheMouseFollowsTheSameTolerance) {
    Build([](DressUpOptions& o) { o.canvasScale = 2; });
    Step();
    Listen();
    Mouse(true, FREE_POINT);
    MouseMove(FREE_POINT + Vector2(19, 0));
    Mouse(false, FREE_POINT + Vector2(19, 0));
    EXPECT_EQ(Take(), (std::vector<std::string>{"down 800,250", "up 819,250", "tap 819,250"}));

    Mouse(true, FREE_POINT);
    MouseMove(FREE_POINT + Vector2(21, 0));
    // Once dragging, each delta counts from the previous position: 25 - 21 = 4, not 25 from the
    // press.
    MouseMove(FREE_POINT + Vector2(25, 0));
    Mouse(false, FREE_POINT + Vector2(25, 0));
    EXPECT_EQ(Take(), (std::vector<std::string>{"down 800,250", "drag 21,0 at 821,250", "drag 4,0 at 825,250",
                                                "up 825,250", "drag 0,0 at 825,250"}));
}

TEST_F(TouchScreenTest, PressesOverAControlRaiseNoEvents) {
    Build();
    Step();
    Listen();
    // Both input kinds are tried, and the releases must stay silent too: a press that began on a
    // control gives no up or tap.
    Touch(TouchPhase::Began, ON_BUTTON);
    Touch(TouchPhase::Ended, ON_BUTTON);
    Mouse(true, ON_BUTTON);
    Mouse(false, ON_BUTTON);
    EXPECT_TRUE(Take().empty());

    // Cancelling follows the same rule. Over the button nothing is reported, while at the free
    // point the press ends in cancel with neither up nor tap.
    Touch(TouchPhase::Began, ON_BUTTON);
    Touch(TouchPhase::Canceled, ON_BUTTON);
    Touch(TouchPhase::Began, FREE_POINT);
    Touch(TouchPhase::Canceled, FREE_POINT);
    EXPECT_EQ(Take(), (std::vector<std::string>{"down 800,250", "cancel"}));
}

TEST_F(TouchScreenTest, APressOnAButtonAboveAWornItemOpensNoUnequipPopup) {
    Build();
    Step();
    screen->ToggleItemEquippedState(Item(0, 0));
    // The worn copy moved under the close-up button (world (9, 7) is pixel (950, 750)).
    screen->doll->DisplayedItemOf(Item(0, 0))->GetTransform().SetPosition({9, 7, 0});
    Touch(TouchPhase::Began, ON_BUTTON);
    Touch(TouchPhase::Ended, ON_BUTTON);
    EXPECT_FALSE(screen->popupUnequipQ->ActiveSelf());

    // Hiding the button and pressing the same pixel shows that the copy could be hit there all
    // along, so it was the button that kept the popup closed.
    screen->btn_portret->SetActive(false);
    Touch(TouchPhase::Began, ON_BUTTON);
    EXPECT_TRUE(screen->popupUnequipQ->ActiveSelf()) << "nothing in front of the copy now";
}

TEST_F(TouchScreenTest, AZeroToleranceIsReportedWhileAZeroGlideDurationIsAllowed) {
    // Both values are zero, yet the whole error list is compared, so a complaint about the glide
    // duration would fail the test as surely as a missing one about the tolerance.
    Build([](DressUpOptions& o) {
        o.tapTolerance = 0;
        o.cameraTransitionDurationSec = 0;
    });
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"tapTolerancePixels is 0 in TouchScreen on object Main Camera. It can't be 0. "
                                        "You should set it to something != 0 in the Inspector"}));
}

}  // namespace
