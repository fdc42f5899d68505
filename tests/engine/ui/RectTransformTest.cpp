/*
 * Checks how anchors, pivot, position and size combine into a rectangle, and how that rectangle
 * passes through nested parents, scale and screen conversion. Expected values are worked out by
 * hand on a 1000 × 800 canvas with y pointing up, so a rect's x and y are its bottom-left corner.
 * The fixture supplies the world and the helpers that build canvases and rects; each test then
 * changes one element and reads it back through several getters that must agree.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;

namespace {

// The tolerance absorbs float rounding; `what` names the table row or element in the failure
// message, since many calls share these four lines.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

struct LayoutCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // in the 1000 × 800 canvas
};

// The pivot point is the anchor point plus the anchored position, and the size is the anchor span
// plus the size delta. For "top-right corner, inset" the pivot lands on (1000 - 10, 800 - 20) =
// (990, 780), and taking off the full 100 × 50 gives (890, 730). With stretched anchors the anchor
// point is picked inside the span by the pivot: for pivot (0, 1) it is (0, 800), moved to (5,
// 795), so the bottom is 795 - 760 = 35.
const LayoutCase LAYOUT_CASES[] = {
    {"centre point anchor, centre pivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {450, 375, 100, 50}},
    {"centre point anchor, bottom-left pivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {10, 10},
     {100, 50},
     {510, 410, 100, 50}},
    {"top-right corner, inset", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {890, 730, 100, 50}},
    {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1000, 800}},
    {"stretched, smaller by the size delta",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -40},
     {10, 20, 980, 760}},
    {"stretched, pivot off centre moves with the position",
     {0, 0},
     {1, 1},
     {0, 1},
     {5, -5},
     {-20, -40},
     {5, 35, 980, 760}},
    {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 650, 1000, 150}},
    {"middle half, bottom pivot",
     {0.25f, 0.5f},
     {0.75f, 0.5f},
     {0.5f, 0},
     {0, 0},
     {0, 40},
     {250, 400, 500, 40}},
    {"negative size is an empty-inside rect",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {-10, 20},
     {505, 390, -10, 20}},
};

class RectTransformTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    // Elements are added side by side under the same parent; rows do not disturb each other
    // because siblings take no part in this placement.
    RectTransform* Child(SceneObject* parent, const LayoutCase& c) {
        auto* rt = world.CreateObject("e", parent)->AddComponent<RectTransform>();
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchoredPosition);
        rt->SetSizeDelta(c.sizeDelta);
        return rt;
    }
    Canvas* canvas = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizeGiveTheRect) {
    for (const LayoutCase& c : LAYOUT_CASES) {
        RectTransform* rt = Child(canvas->GetSceneObject(), c);
        // The layout rect keeps a negative size as designed (GetWorldRect normalises it).
        RectPlacement p = rt->GetPlacement();
        ExpectRect(p.layoutRect, c.expected, c.what);
        EXPECT_NEAR(rt->Size().x, c.expected.width, 1e-3) << c.what;
        // The local rect is measured from the pivot, so its left edge is minus the pivot's share
        // of the width: -100 for pivot 1 and width 100, and +5 for the negative-width row.
        EXPECT_NEAR(rt->LocalRect().x, -c.pivot.x * c.expected.width, 1e-3) << c.what;
    }
}

TEST_F(RectTransformTest, OffsetsAreCornersRelativeToTheAnchorsAndSetThemBack) {
    struct OffsetCase {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, offsetMin, offsetMax;
        Rect expected;
    };
    // The minimum offset runs from the lower anchor corner to the rect's bottom-left, the maximum
    // offset from the upper anchor corner to its top-right. In the first row the corners are (10,
    // 20) and (970, 760), hence 960 × 740. The top strip hangs from y = 800, so it reaches from
    // 560 to 710. The pivot differs between rows but must not affect the result.
    const OffsetCase cases[] = {
        {"stretched, inset on every side",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {10, 20},
         {-30, -40},
         {10, 20, 960, 740}},
        {"stretched, pivot top-left", {0, 0}, {1, 1}, {0, 1}, {10, 20}, {-30, -40}, {10, 20, 960, 740}},
        {"point anchor: offsets are the corners",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0},
         {-50, -10},
         {50, 10},
         {450, 390, 100, 20}},
        {"top strip held 90 below the top",
         {0, 1},
         {1, 1},
         {0.5f, 0.5f},
         {0, -240},
         {0, -90},
         {0, 560, 1000, 150}},
    };
    for (const OffsetCase& c : cases) {
        auto* rt = world.CreateObject("e", canvas->GetSceneObject())->AddComponent<RectTransform>();
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta({7, 9});  // start from something else
        rt->SetAnchoredPosition({3, -4});
        // The size and position set before are deliberately unrelated: the two offset calls
        // together must fix the rect whatever was there. Each one moves its own corner and has to
        // leave the opposite one in place.
        rt->SetOffsetMin(c.offsetMin);
        rt->SetOffsetMax(c.offsetMax);
        ExpectRect(rt->GetWorldRect(), c.expected, c.what);
        EXPECT_NEAR(rt->OffsetMin().x, c.offsetMin.x, 1e-3) << c.what;
        EXPECT_NEAR(rt->OffsetMin().y, c.offsetMin.y, 1e-3) << c.what;
        EXPECT_NEAR(rt->OffsetMax().x, c.offsetMax.x, 1e-3) << c.what;
        EXPECT_NEAR(rt->OffsetMax().y, c.offsetMax.y, 1e-3) << c.what;
    }
}

TEST_F(RectTransformTest, NestedRectsFollowTheirParentAndCanvasScale) {
    Canvas* scaled = MakeCanvas("Scaled", 0, 2);  // 1000 × 800 screen → 500 × 400 canvas
    RectTransform* panel = MakeRect("Panel", scaled->GetSceneObject(), {100, 100, 200, 100});
    auto* fill = world.CreateObject("Fill", panel->GetSceneObject())->AddComponent<RectTransform>();
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    fill->SetSizeDelta({0, 0});
    fill->SetOffsetMin({10, 10});
    fill->SetOffsetMax({-10, -10});
    auto* corner = world.CreateObject("Corner", fill->GetSceneObject())->AddComponent<RectTransform>();
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({20, 20});

    ExpectRect(scaled->GetComponent<RectTransform>()->GetWorldRect(), {0, 0, 500, 400}, "canvas");
    // The fill is the panel inset by 10 on each side: 100 + 10 = 110, and 200 - 20 = 180 by 100 -
    // 20 = 80. Its top-right corner is (290, 190), so the 20 × 20 corner element starts at (270,
    // 170). On screen the canvas scale of 2 doubles both position and size.
    ExpectRect(fill->GetWorldRect(), {110, 110, 180, 80}, "fill");
    ExpectRect(corner->GetWorldRect(), {270, 170, 20, 20}, "corner");
    ExpectRect(corner->GetScreenRect(), {540, 340, 40, 40}, "corner on screen");

    // Moving the parent moves the whole subtree; resizing it stretches the fill.
    panel->SetAnchoredPosition({0, 0});
    panel->SetSizeDelta({300, 100});
    // The panel now covers 0..300 × 0..100. The fill keeps its insets and grows to 280 wide, and
    // the corner element stays attached to the fill's new top-right point (290, 90).
    ExpectRect(fill->GetWorldRect(), {10, 10, 280, 80}, "fill after resize");
    ExpectRect(corner->GetWorldRect(), {270, 70, 20, 20}, "corner after resize");
}

TEST_F(RectTransformTest, LocalScaleScalesTheElementAndItsChildrenAboutThePivot) {
    RectTransform* panel = MakeRect("Panel", canvas->GetSceneObject(), {100, 100, 200, 100});
    // Changing the pivot alone would shift the rect, so the position is set again to the centre.
    // The centre then is the fixed point of the scaling below.
    panel->SetPivot({0.5f, 0.5f});
    panel->SetAnchoredPosition({200, 150});  // same rect, centre (200, 150)
    RectTransform* child = MakeRect("Child", panel->GetSceneObject(), {0, 0, 50, 50});
    panel->GetTransform().SetLocalScale({0.5f, 2, 1});
    // Scaling (0.5, 2) about (200, 150) turns 200 × 100 into 100 × 200, starting at (200 - 50, 150
    // - 100). The child sits in the panel's corner and is scaled with it, from 50 × 50 to 25 ×
    // 100.
    ExpectRect(panel->GetWorldRect(), {150, 50, 100, 200}, "scaled panel");
    ExpectRect(child->GetWorldRect(), {150, 50, 25, 100}, "child of the scaled panel");
    // Layout is not affected: the size is still the designed one.
    EXPECT_EQ(panel->Size(), Vector2(200, 100));
    panel->GetTransform().SetLocalScale({0, 0, 1});
    // A zero scale has no inverse, so a screen point cannot be mapped back. Both queries must
    // report false instead of dividing by zero, even for a point that was inside the child before.
    EXPECT_FALSE(child->ContainsScreenPoint({151, 51}));
    Vector2 local;
    EXPECT_FALSE(child->ScreenToLocal({151, 51}, local));
}

TEST_F(RectTransformTest, LocalPositionIsThePivotRelativeToTheParentsPivot) {
    RectTransform* panel = MakeRect("Panel", canvas->GetSceneObject(), {100, 100, 400, 300});
    RectTransform* button = MakeRect("Button", panel->GetSceneObject(), {20, 30, 50, 50});
    // The panel's pivot is its bottom-left corner; the button's pivot lies 20, 30 from it.
    EXPECT_EQ(button->LocalPosition(), Vector2(20, 30));
    button->SetLocalPosition({120, 30});
    // The button is anchored at the panel's bottom-left corner, which is also the panel's pivot
    // here, so local and anchored position are the same numbers. The next step separates the two.
    EXPECT_EQ(button->AnchoredPosition(), Vector2(120, 30));
    panel->SetPivot({0.5f, 0.5f});
    panel->SetAnchoredPosition({300, 250});  // same rect, pivot now at its centre
    // The button has not moved: it is still (120, 30) from the panel's corner, but the panel's
    // pivot is now (200, 150) from that corner, which leaves (-80, -120).
    EXPECT_EQ(button->LocalPosition(), Vector2(120 - 200, 30 - 150));
    // A root canvas's pivot is the centre of the screen.
    EXPECT_EQ(panel->LocalPosition(), Vector2(300 - 500, 250 - 400));
}

TEST_F(RectTransformTest, ScreenPointsConvertToLocalPointsAndSizesSetAlongAnAxis) {
    Canvas* scaled = MakeCanvas("Scaled", 0, 2);
    auto* rt = world.CreateObject("e", scaled->GetSceneObject())->AddComponent<RectTransform>();
    rt->SetSizeDelta({100, 40});  // centred on (250, 200) canvas = (500, 400) screen
    Vector2 local;
    ASSERT_TRUE(rt->ScreenToLocal({500, 400}, local));
    EXPECT_EQ(local, Vector2(0, 0));
    // Screen (400, 360) divided by the scale of 2 is canvas (200, 180); relative to the pivot at
    // (250, 200) that is (-50, -20), the bottom-left corner. One pixel to either side of the left
    // edge at screen x 400 decides the containment checks below.
    ASSERT_TRUE(rt->ScreenToLocal({400, 360}, local));
    EXPECT_EQ(local, Vector2(-50, -20));
    EXPECT_TRUE(rt->ContainsScreenPoint({401, 361}));
    EXPECT_FALSE(rt->ContainsScreenPoint({399, 361}));

    rt->SetAnchorMin({0, 0.5f});
    rt->SetAnchorMax({1, 0.5f});
    // The wanted size is given, not the delta: the horizontal anchors now span the 500-wide
    // canvas, so the delta has to become 300 - 500 = -200. Vertically the anchors meet in a point
    // and the delta equals the size.
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 300);
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, 60);
    EXPECT_EQ(rt->SizeDelta(), Vector2(300 - 500, 60));
    EXPECT_EQ(rt->Size(), Vector2(300, 60));
}

TEST_F(RectTransformTest, UiComponentsBringTheirRectTransform) {
    SceneObject* o = world.CreateObject("Plain", canvas->GetSceneObject());
    o->AddComponent<UiImage>();
    ASSERT_NE(o->GetComponent<RectTransform>(), nullptr);
    // Exactly one is expected: the image must bring a RectTransform along without adding a
    // duplicate.
    EXPECT_EQ(o->GetComponents<RectTransform>().size(), 1u);
}

}  // namespace
