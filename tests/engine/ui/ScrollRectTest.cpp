/*
 * Checks how a scroll view moves its content by dragging, inertia, normalised positions and the
 * mouse wheel, under each movement type. Pointer samples and wheel turns go through the event
 * system, and stepping the world by DT advances velocity, spring-back and layout. The tests
 * compare the content's anchored position or world rectangle with the view, which covers 100..500
 * on both axes. Since y points up, moving the content up shows what lies below.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// A fixed frame time lets the tests work out each frame's decay and movement exactly.
constexpr double DT = 0.02;

// A 400 × 400 scroll view at (100, 100) with a 1000 × 1000 content hung from its top-left corner.
class ScrollRectTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        es = MakeEventSystem(10);
        canvas = MakeCanvas("Canvas");
        UiImage* view = MakeImage("ScrollView", canvas->GetSceneObject(), {100, 100, 400, 400});
        scroll = view->GetSceneObject()->AddComponent<ScrollRect>();
        content = world.CreateObject("Content", view->GetSceneObject())->AddComponent<RectTransform>();
        // With anchors and pivot at the top left, anchored position (0, 0) puts the content's top
        // at the view's top, 500. The content then reaches down to -500, and a y of 600 brings its
        // bottom to the view's bottom at 100.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({1000, 1000});
        scroll->content = content;
        world.Step(DT);  // Start
    }
    // Drags from `from` by `step` per frame over `frames` frames, then releases.
    void Fling(Vector2 from, Vector2 step, int frames) {
        // Each sample gets its own frame because velocity is movement over time. No frame follows
        // the release, so the caller can read the velocity the fling left behind.
        es->ProcessPointer(Down(from));
        world.Step(DT);
        Vector2 p = from;
        for (int i = 0; i < frames; ++i) {
            p += step;
            es->ProcessPointer(Move(p));
            world.Step(DT);
        }
        es->ProcessPointer(Up(p));
    }
    EventSystem* es = nullptr;
    Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, AfterReleaseVelocityDecaysByTheDecelerationRate) {
    scroll->movementType = MovementType::Unrestricted;
    scroll->decelerationRate = 0.135f;
    // Each step of 12 passes the threshold of 10, so the first move starts the drag. 12 units per
    // 0.02 s is 600 per second; the check asks for just over 100 and so does not fix how the speed
    // is averaged.
    Fling({300, 300}, {0, 12}, 10);
    Vector2 v = scroll->Velocity();
    ASSERT_GT(v.y, 100);  // dragging up moves the content up
    EXPECT_EQ(v.x, 0);
    for (int frame = 0; frame < 20; ++frame) {
        float y = content->AnchoredPosition().y;
        world.Step(DT);
        // The rate is the share of velocity left after one second. For one frame it gives
        // 0.135^0.02, about 0.961.
        float expected = v.y * std::pow(0.135f, static_cast<float>(DT));
        EXPECT_NEAR(scroll->Velocity().y, expected, expected * 1e-4) << "frame " << frame;
        // The content moves by the velocity after this frame's decay, not by the one before it.
        EXPECT_NEAR(content->AnchoredPosition().y - y, expected * DT, 1e-3) << "frame " << frame;
        v = scroll->Velocity();
    }
    // It comes to rest: a velocity under one unit per second stops.
    for (int frame = 0; frame < 2000 && scroll->Velocity() != Vector2(); ++frame) world.Step(DT);
    // From 600 per second, a factor of 0.961 per frame falls below 1 after about 160 frames. The
    // limit of 2000 just keeps a failing run from looping for ever.
    EXPECT_EQ(scroll->Velocity(), Vector2(0, 0));
    float rest = content->AnchoredPosition().y;
    world.Step(DT);
    EXPECT_EQ(content->AnchoredPosition().y, rest);
}

TEST_F(ScrollRectTest, WithoutInertiaTheContentStopsAtRelease) {
    scroll->movementType = MovementType::Unrestricted;
    scroll->inertia = false;
    Fling({300, 300}, {0, 12}, 10);
    float y = content->AnchoredPosition().y;
    world.Step(DT);
    EXPECT_EQ(content->AnchoredPosition().y, y);
    EXPECT_EQ(scroll->Velocity(), Vector2(0, 0));
}

// With 600 hidden, the content's left or bottom edge lies at 100 - 600 × n. For n = 0.25 that is
// 100 - 150 = -50, whichever pivot is set.
TEST_F(ScrollRectTest, NormalisedPositionsMapToContentOffsetsWhateverTheContentPivot) {
    struct Case {
        Vector2 pivot;
        Vector2 normalised;
        Vector2 contentMin;  // expected bottom-left corner of the content on the canvas
    };
    // View 100..500; content 1000 wide and high, so 600 of each side is hidden.
    const Case cases[] = {
        {{0, 1}, {0, 0}, {100, 100}},              // left end, bottom end
        {{0, 1}, {1, 1}, {100 - 600, 100 - 600}},  // right end, top end
        {{0, 1}, {0.5f, 0.25f}, {100 - 300, 100 - 150}},
        {{0.5f, 0.5f}, {1, 0}, {100 - 600, 100}},
        {{1, 0}, {0.25f, 1}, {100 - 150, 100 - 600}},
    };
    for (const Case& c : cases) {
        // The content keeps its place from the case before, so the setter has to arrive at the
        // right offset from any starting point.
        content->SetPivot(c.pivot);
        scroll->SetNormalizedPosition(c.normalised);
        Rect r = content->GetWorldRect();
        EXPECT_NEAR(r.x, c.contentMin.x, 1e-2) << c.normalised.x << "," << c.normalised.y;
        EXPECT_NEAR(r.y, c.contentMin.y, 1e-2) << c.normalised.x << "," << c.normalised.y;
        EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), c.normalised.x, 1e-4);
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.normalised.y, 1e-4);
    }
}

TEST_F(ScrollRectTest, SettingAPositionStopsThatAxisAndContentSmallerThanTheViewStaysPut) {
    scroll->SetVelocity({0, -500});
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(scroll->Velocity(), Vector2(0, 0));
    // Nothing is hidden: every position shows the content where its pivot holds it, and reads 0.
    content->SetSizeDelta({200, 200});
    content->SetAnchoredPosition({0, 0});
    // The content is 200 wide in a view of 400, so there is no hidden length to divide a position
    // by. Setting one must leave the content alone.
    for (Vector2 n : {Vector2(0, 1), Vector2(1, 0), Vector2(0.5f, 0.5f)}) {
        scroll->SetNormalizedPosition(n);
        EXPECT_EQ(content->AnchoredPosition(), Vector2(0, 0));
        EXPECT_EQ(scroll->HorizontalNormalizedPosition(), 0);
        EXPECT_EQ(scroll->VerticalNormalizedPosition(), 0);
    }
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEnds) {
    scroll->movementType = MovementType::Clamped;
    scroll->SetVerticalNormalizedPosition(0.9f);
    // Pulling the content down (towards its top end) past the end.
    Fling({300, 450}, {0, -40}, 8);
    // Position 0.9 leaves 60 units above the view. The drag begins at the first move and pulls 280
    // more, far past that end.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4);
    world.Step(DT);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4);
    EXPECT_EQ(scroll->Velocity().y, 0);
    // A fling the other way runs out of velocity or hits the bottom end; it never passes it.
    scroll->SetVelocity({0, 40000});
    // At 40000 per second a frame covers 800 units before decay, more than the 600 available. The
    // content has to stop at the bottom end and lose its velocity there.
    for (int i = 0; i < 200; ++i) {
        world.Step(DT);
        ASSERT_GE(scroll->VerticalNormalizedPosition(), -1e-4);
    }
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4);
    EXPECT_EQ(scroll->Velocity(), Vector2(0, 0));
}

TEST_F(ScrollRectTest, ElasticContentGivesLessThanThePullAndSpringsBack) {
    scroll->movementType = MovementType::Elastic;
    scroll->SetVerticalNormalizedPosition(1);
    float top = content->GetWorldRect().YMax();
    es->ProcessPointer(Down({300, 300}));
    es->ProcessPointer(Move({300, 250}));  // starts the drag
    es->ProcessPointer(Move({300, 150}));  // pulls 100 past the top end
    // The pull counts from 250, where the drag began, so the pointer went 100 further. The content
    // must give way by less than that.
    float over = top - content->GetWorldRect().YMax();
    EXPECT_GT(over, 0);
    EXPECT_LT(over, 100);
    es->ProcessPointer(Up({300, 150}));
    // Two hundred frames are four seconds, enough for the spring to settle within half a unit.
    for (int i = 0; i < 200; ++i) world.Step(DT);
    EXPECT_NEAR(content->GetWorldRect().YMax(), top, 0.5);
    EXPECT_EQ(scroll->Velocity(), Vector2(0, 0));
}

TEST_F(ScrollRectTest, AddedVelocityScrollsAndOnlyEnabledAxesMove) {
    scroll->movementType = MovementType::Unrestricted;
    scroll->horizontal = false;
    // Velocity is given on both axes, so the unchanged x shows that the disabled axis ignores its
    // share.
    scroll->SetVelocity({500, -500});
    Vector2 before = content->AnchoredPosition();
    world.Step(DT);
    EXPECT_EQ(content->AnchoredPosition().x, before.x);
    EXPECT_LT(content->AnchoredPosition().y, before.y);
}

TEST_F(ScrollRectTest, ContentGrowingWithItsListIsLaidOutBeforeScrolling) {
    auto* layout = content->GetSceneObject()->AddComponent<VerticalLayoutGroup>();
    // The rows keep their own height of 100, so ten of them give the fitter a preferred height of
    // 1000.
    layout->childControlHeight = false;
    content->SetSizeDelta({400, 0});
    auto* fitter = content->GetSceneObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i)
        MakeRect("Row" + std::to_string(i), content->GetSceneObject(), {0, 0, 400, 100});
    // The content's height starts at 0 and is set by layout during this step. Scrolling to the
    // bottom end depends on that height.
    world.Step(DT);
    EXPECT_EQ(content->Size().y, 1000);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->GetWorldRect().y, 100, 1e-3);
}

// The wheel over a control inside the view (a button of the list) scrolls the view at once.
TEST_F(ScrollRectTest, TheWheelOverTheViewMovesTheContentAndStopsAtItsEnds) {
    // One notch moves the content by 60. Wheel down raises it and a tilt to the right moves it
    // left; when the view scrolls along a single axis, either turn drives that axis. Forty notches
    // would give 2400, which clamping cuts to the 600 available.
    struct Case {
        const char* what;
        bool horizontal, vertical;
        MovementType movement;
        Vector2 start;    // content anchored position before the turn
        Vector2 notches;  // y > 0 up
        Vector2 expected;
    };
    // The content (1000 × 1000 in a 400 view) may go from (0, 0) up to (0, 600) and left to (−600, 0).
    const Case cases[] = {
        {"down one notch shows what lies below", true, true, MovementType::Elastic, {0, 0}, {0, -1}, {0, 60}},
        {"three notches in one frame", true, true, MovementType::Elastic, {0, 0}, {0, -3}, {0, 180}},
        {"up from below", true, true, MovementType::Clamped, {0, 300}, {0, 1}, {0, 240}},
        {"up at the top stays (elastic)", true, true, MovementType::Elastic, {0, 0}, {0, 1}, {0, 0}},
        {"far down stops at the end", true, true, MovementType::Clamped, {0, 0}, {0, -40}, {0, 600}},
        {"to the right shows what lies right", true, true, MovementType::Elastic, {0, 0}, {1, 0}, {-60, 0}},
        {"a sideways list takes the wheel down", true, false, MovementType::Elastic, {0, 0}, {0, -1}, {-60, 0}},
        {"a sideways list goes back with the wheel up", true, false, MovementType::Elastic, {-120, 0}, {0, 1}, {-60, 0}},
        {"an upright list takes a tilt", false, true, MovementType::Elastic, {0, 0}, {1, 0}, {0, 60}},
        {"unrestricted goes past the top", true, true, MovementType::Unrestricted, {0, 0}, {0, 1}, {0, -60}},
    };
    // With the content at (0, 0) the row covers y 250..350 on the canvas, so the pointer at (300,
    // 300) is over the button and the turn has to reach the view above it.
    MakeImage("Row", content->GetSceneObject(), {0, 750, 400, 100})->GetSceneObject()->AddComponent<Button>();
    world.Step(DT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scroll->horizontal = c.horizontal;
        scroll->vertical = c.vertical;
        scroll->movementType = c.movement;
        scroll->SetVelocity({0, 300});
        content->SetAnchoredPosition(c.start);
        world.Step(DT);
        // The step lets the fling carry the content away, so the start position is set again right
        // before the turn.
        content->SetAnchoredPosition(c.start);
        EXPECT_TRUE(es->ProcessScroll({300, 300}, c.notches));
        EXPECT_NEAR(content->AnchoredPosition().x, c.expected.x, 1e-3);
        EXPECT_NEAR(content->AnchoredPosition().y, c.expected.y, 1e-3);
        EXPECT_EQ(scroll->Velocity(), Vector2()) << "a turn stops a fling";
    }
    EXPECT_FALSE(es->ProcessScroll({700, 700}, {0, -1})) << "nothing to scroll outside the view";
}

TEST_F(ScrollRectTest, TheWheelDoesNothingDuringADrag) {
    es->ProcessPointer(Down({300, 300}));
    es->ProcessPointer(Move({300, 340}));
    // The move of 40 has begun a drag. The position is taken after it, so any later change could
    // come only from the wheel.
    const Vector2 dragged = content->AnchoredPosition();
    ASSERT_TRUE(scroll->IsDragging());
    es->ProcessScroll({300, 340}, {0, -2});
    EXPECT_EQ(content->AnchoredPosition(), dragged);
    es->ProcessPointer(Up({300, 340}));
}

// The frame's wheel turn from Input goes where the mouse is, once.
TEST_F(ScrollRectTest, AnEventSystemThatReadsInputScrollsWhereTheMouseIs) {
    es->SetReadsInput(true);
    RestartProcess();
    Input::BeginFrame();
    Input::FeedMouseMove({300, 300});
    Input::FeedMouseScroll({0, -1});
    world.Step(DT);
    EXPECT_NEAR(content->AnchoredPosition().y, 60, 1e-3);
    // Nothing is fed in this frame. A turn left over from the first would take y from 60 to 120.
    Input::BeginFrame();
    world.Step(DT);
    EXPECT_NEAR(content->AnchoredPosition().y, 60, 1e-3) << "the turn counts in its own frame only";
}

}  // namespace
