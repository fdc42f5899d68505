/*
 * Checks how pointer samples become clicks, drags and presses on interface objects. Nearly every
 * test hands press, move, release and cancel samples straight to the event system; one lets it
 * read Input and steps the world instead. Click listeners and Recorder components write to one
 * shared log, and Take returns and empties it, so an expected sequence covers what happened since
 * the last Take. The order of samples matters: a press picks the handlers, a move may turn it into
 * a drag, and a release or cancel ends it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Recorder.h"
#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using ui_test::Recorded;
using ui_test::Recorder;

namespace {

using Seq = std::vector<std::string>;

// A scroll view over most of the screen with a long content and a button on it, and a loose
// button elsewhere. Threshold 10 pixels.
class EventSystemTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The log is reached through a free function and does not belong to the fixture, so it is
        // emptied before each test.
        Recorded().clear();
        es = MakeEventSystem(10);
        canvas = MakeCanvas("Canvas");
        UiImage* view = MakeImage("ScrollView", canvas->GetSceneObject(), {0, 0, 500, 500});
        scroll = view->GetSceneObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        // Without limits at the ends, the content's movement can be compared directly with the
        // pointer's.
        scroll->movementType = MovementType::Unrestricted;
        // Covers y from -500 to 500 on the canvas: its top edge meets the view's top and its lower
        // half hangs below the view.
        content = MakeRect("Content", view->GetSceneObject(), {0, -500, 500, 1000});
        scroll->content = content;
        listButton =
            MakeButton("ListButton", content->GetSceneObject(), {100, 600, 200, 100});  // 100..300 × 100..200
        looseButton = MakeButton("LooseButton", canvas->GetSceneObject(), {600, 100, 200, 100});  // 600..800
    }
    void TearDown() override {
        UiFixture::TearDown();
    }
    Button* MakeButton(const std::string& name, SceneObject* parent, Rect r) {
        UiImage* image = MakeImage(name, parent, r);
        auto* b = image->GetSceneObject()->AddComponent<Button>();
        // The name is captured by value because the listener outlives this call's reference
        // parameter.
        b->onClick.AddListener([name] { Recorded().push_back(name + ":click"); });
        return b;
    }
    Seq Take() { return std::exchange(Recorded(), {}); }

    // These pointers do not own their objects, which are created through `world`. Once a test
    // destroys one, its pointer must not be used again.
    EventSystem* es = nullptr;
    Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* listButton = nullptr;
    Button* looseButton = nullptr;
};

TEST_F(EventSystemTest, MovesUpToTheThresholdClickAndLongerOnesDragTheScrollView) {
    struct Case {
        const char* what;
        Vector2 move;
        bool clicks;
    };
    const Case cases[] = {
        {"no move", {0, 0}, true},
        {"9.9 pixels", {0, 9.9f}, true},
        {"exactly the threshold", {6, 8}, true},
        {"10.5 pixels", {0, 10.5f}, false},
        {"diagonal 8, 8 is 11.3 pixels", {8, 8}, false},
        {"far", {0, 120}, false},
    };
    for (const Case& c : cases) {
        Vector2 start{150, 150};
        Vector2 contentBefore = content->AnchoredPosition();
        es->ProcessPointer(Down(start));
        // The halfway sample decides where the drag begins. For 120 pixels it is already 60 away
        // and starts the drag; for 10.5 it is 5.25 away, so the last move starts it.
        es->ProcessPointer(Move(start + c.move * 0.5f));
        es->ProcessPointer(Move(start + c.move));
        es->ProcessPointer(Up(start + c.move));
        Seq events = Take();
        EXPECT_EQ(events == Seq{"ListButton:click"}, c.clicks) << c.what;
        Vector2 moved = content->AnchoredPosition() - contentBefore;
        if (c.clicks) {
            EXPECT_EQ(moved, Vector2(0, 0)) << c.what;
        } else {
            // The view follows the pointer from where the drag began (the first move past 10 pixels).
            float dragStart = (c.move * 0.5f).Magnitude() > 10 ? c.move.y * 0.5f : c.move.y;
            // For the move of 120 the drag starts at 60, so the content moves by the other 60. For
            // 10.5 and for (8, 8) the last move starts the drag, leaving no distance to follow.
            EXPECT_NEAR(moved.y, c.move.y - dragStart, 1e-3) << c.what;
        }
        EXPECT_FALSE(scroll->IsDragging()) << c.what;
        // Puts the content back so that the button lies under the start point again for the next
        // case.
        content->SetAnchoredPosition(contentBefore);
    }
}

TEST_F(EventSystemTest, DragsBubbleToTheNearestDragHandlerWhileTheButtonKeepsDownAndUp) {
    auto* outer = content->GetSceneObject()->AddComponent<Recorder>();
    outer->label = "content";
    scroll->SetEnabled(false);  // only the recorder handles drags now
    auto* buttonRecorder = listButton->GetSceneObject()->AddComponent<Recorder>();
    buttonRecorder->label = "button";
    buttonRecorder->SetEnabled(false);  // disabled handlers do not count

    es->ProcessPointer(Down({150, 150}));
    es->ProcessPointer(Move({150, 165}));
    es->ProcessPointer(Move({150, 170}));
    es->ProcessPointer(Up({150, 170}));
    // The button's Selectable takes down and hears up when the drag takes over; no click.
    EXPECT_FALSE(listButton->IsPressed());
    // The first move of 15 passes the threshold, so begin and a drag by the full 15 come from the
    // same sample; the next adds 170 - 165 = 5. The content logs no down because the nearer button
    // took the press.
    EXPECT_EQ(Take(),
              (Seq{"content:init", "content:begin", "content:drag 0,15", "content:drag 0,5", "content:end"}));
}

// Press and drag go to the same object here, so the press is not given up when the drag begins: up
// arrives at the release, just before end. The drag still rules out the button's click.
TEST_F(EventSystemTest, OneObjectHandlingEverythingHearsTheWholeSequence) {
    auto* r = looseButton->GetSceneObject()->AddComponent<Recorder>();
    es->ProcessPointer(Down({700, 150}));
    es->ProcessPointer(Move({700, 150}));  // no motion: no drag event
    es->ProcessPointer(Move({720, 150}));
    es->ProcessPointer(Move({725, 150}));
    es->ProcessPointer(Up({725, 150}));
    EXPECT_EQ(Take(), (Seq{"r:down", "r:init", "r:begin", "r:drag 20,0", "r:drag 5,0", "r:up", "r:end"}));

    // A handler that turns the threshold off drags from the first move.
    r->dragWithoutThreshold = true;
    es->ProcessPointer(Down({700, 150}));
    // One pixel is far below the threshold of 10, yet begin and drag must follow.
    es->ProcessPointer(Move({701, 150}));
    es->ProcessPointer(Up({701, 150}));
    EXPECT_EQ(Take(), (Seq{"r:down", "r:init", "r:begin", "r:drag 1,0", "r:up", "r:end"}));
}

TEST_F(EventSystemTest, ClickNeedsReleaseOverThePressedControl) {
    // Without a drag handler a long move is no drag: releasing over the same button clicks.
    es->ProcessPointer(Down({610, 110}));
    // Moves by (180, 80), far past the threshold, but stays inside the button's 600..800 ×
    // 100..200. Neither the button nor the canvas above it handles drags.
    es->ProcessPointer(Move({790, 190}));
    es->ProcessPointer(Up({790, 190}));
    EXPECT_EQ(Take(), (Seq{"LooseButton:click"}));
    // Released off it: nothing.
    es->ProcessPointer(Down({610, 110}));
    // No move comes before this release, so the release sample's own position must decide what
    // lies under the pointer.
    es->ProcessPointer(Up({900, 110}));
    EXPECT_EQ(Take(), Seq{});
    // Pressed off it and released over it: nothing.
    es->ProcessPointer(Down({900, 110}));
    es->ProcessPointer(Up({610, 110}));
    EXPECT_EQ(Take(), Seq{});
    // Pressed on one button and released on another: nothing.
    es->ProcessPointer(Down({610, 110}));
    es->ProcessPointer(Up({150, 150}));
    EXPECT_EQ(Take(), Seq{});
    // Press and release in one sample.
    es->ProcessPointer({0, {610, 110}, true, true, false});
    EXPECT_EQ(Take(), (Seq{"LooseButton:click"}));
}

TEST_F(EventSystemTest, CancelledPressesNeverClickAndEndTheirDrag) {
    looseButton->GetSceneObject()->AddComponent<Recorder>();
    es->ProcessPointer(Down({700, 150}));
    // The last flag cancels the press. The pointer is still over the button, so a plain release
    // here would click.
    es->ProcessPointer({0, {700, 150}, false, false, true});
    // No drag had begun, so the cancel sends up without end. In the second round the move of 50
    // began one, and end follows up.
    EXPECT_EQ(Take(), (Seq{"r:down", "r:init", "r:up"}));
    es->ProcessPointer(Down({700, 150}));
    es->ProcessPointer(Move({750, 150}));
    es->ProcessPointer({0, {750, 150}, false, false, true});
    EXPECT_EQ(Take(), (Seq{"r:down", "r:init", "r:begin", "r:drag 50,0", "r:up", "r:end"}));
}

TEST_F(EventSystemTest, PressTintsTheButtonAndDisabledButtonsBlockButDoNotClick) {
    UiImage* image = looseButton->GetSceneObject()->GetComponent<UiImage>();
    image->color = {1, 0, 0, 1};
    es->ProcessPointer(Down({700, 150}));
    EXPECT_TRUE(looseButton->IsPressed());
    // The drawn colour is the image's own colour times the tint of the button's state: red 1 ×
    // 0.784.
    EXPECT_EQ(image->DrawColor(), (Color{0.784f, 0, 0, 1}));
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));  // the designer's colour is left alone
    es->ProcessPointer(Up({700, 150}));
    EXPECT_EQ(image->DrawColor(), (Color{1, 0, 0, 1}));
    // Drops the click just made, so that the next expectation starts from an empty log.
    Take();

    // Something below the button would take clicks; the disabled button still covers it.
    SceneObject* below = MakeImage("Below", canvas->GetSceneObject(), {600, 100, 200, 100})->GetSceneObject();
    // The first sibling lies beneath the later ones, so the button stays on top although both have
    // the same rectangle.
    below->GetTransform().SetSiblingIndex(0);
    below->AddComponent<ui_test::ClickOnly>();
    looseButton->SetInteractable(false);
    EXPECT_EQ(image->DrawColor(), (Color{0.784f, 0, 0, 0.5f}));
    es->ProcessPointer(Down({700, 150}));
    es->ProcessPointer(Up({700, 150}));
    EXPECT_EQ(Take(), Seq{});
    looseButton->SetInteractable(true);
    es->ProcessPointer(Down({700, 150}));
    es->ProcessPointer(Up({700, 150}));
    EXPECT_EQ(Take(), (Seq{"LooseButton:click"}));
}

TEST_F(EventSystemTest, ClicksOnALabelGoToTheButtonAboveIt) {
    UiImage* label = MakeImage("Label", looseButton->GetSceneObject(), {10, 10, 50, 50});
    // Makes the label itself the topmost hit. The raw press then keeps the label, while the press
    // goes to the nearest ancestor that handles it.
    label->raycastTarget = true;
    es->ProcessPointer(Down({620, 120}));
    ASSERT_NE(es->CurrentPress(), nullptr);
    EXPECT_EQ(es->CurrentPress()->rawPointerPress->Name(), "Label");
    EXPECT_EQ(es->CurrentPress()->pointerPress->Name(), "LooseButton");
    es->ProcessPointer(Up({620, 120}));
    EXPECT_EQ(Take(), (Seq{"LooseButton:click"}));
}

TEST_F(EventSystemTest, ButtonDestroyedByItsOwnClickIsSafe) {
    // Destroys the button while its click is still being delivered. The click must be logged once,
    // and after a frame the same spot must have no button to press.
    looseButton->onClick.AddListener([this] { world.Destroy(looseButton->GetSceneObject()); });
    es->ProcessPointer(Down({700, 150}));
    es->ProcessPointer(Up({700, 150}));
    world.Step(0.016);
    EXPECT_EQ(Take(), (Seq{"LooseButton:click"}));
    es->ProcessPointer(Down({700, 150}));
    es->ProcessPointer(Up({700, 150}));
    EXPECT_EQ(Take(), Seq{});
}

TEST_F(EventSystemTest, ReadsTheFirstTouchOrTheMouseFromInput) {
    es->SetReadsInput(true);
    // Matches the canvas size set by the fixture, so that input positions and canvas positions
    // agree.
    Input::SetScreenSize({1000, 800});
    // The event system now reads Input during the world's step, so each frame has to be begun and
    // fed before it is stepped.
    auto frame = [&](const std::function<void()>& feed) {
        Input::BeginFrame();
        feed();
        world.Step(0.016);
    };
    frame([] { Input::FeedTouch(3, TouchPhase::Began, {700, 150}); });
    frame([] { Input::FeedTouch(3, TouchPhase::Moved, {705, 150}); });
    frame([] { Input::FeedTouch(3, TouchPhase::Ended, {705, 150}); });
    // An idle frame must not repeat the release. The touch moved 5 pixels, under the threshold, so
    // exactly one click is expected.
    frame([] {});
    EXPECT_EQ(Take(), (Seq{"LooseButton:click"}));

    frame([] { Input::FeedMouseButton(true, {150, 150}); });
    frame([] { Input::FeedMouseButton(false, {150, 150}); });
    frame([] {});
    EXPECT_EQ(Take(), (Seq{"ListButton:click"}));

    // A touch drag scrolls the list (no inertia, so that it stops where the finger left it).
    scroll->inertia = false;
    Vector2 before = content->AnchoredPosition();
    frame([] { Input::FeedTouch(0, TouchPhase::Began, {150, 150}); });
    frame([] { Input::FeedTouch(0, TouchPhase::Moved, {150, 180}); });
    frame([] { Input::FeedTouch(0, TouchPhase::Moved, {150, 230}); });
    frame([] { Input::FeedTouch(0, TouchPhase::Ended, {150, 230}); });
    EXPECT_EQ(Take(), Seq{});
    // The move to 180 starts the drag and the move to 230 adds 50, so the first 30 pixels do not
    // scroll.
    EXPECT_NEAR(content->AnchoredPosition().y - before.y, 50, 1e-3);
    // The mouse over a control counts as over it.
    frame([] { Input::FeedMouseMove({700, 150}); });
    EXPECT_TRUE(es->IsPointerOverGameObject());
    frame([] { Input::FeedMouseMove({900, 700}); });
    EXPECT_FALSE(es->IsPointerOverGameObject());
}

}  // namespace
