/*
 * Checks where a vertical layout group and content size fitters put their children and how large
 * they make them. A test adds rows to the list, sets options on the group, runs Layout(), which
 * rebuilds the whole canvas, and compares the resulting rectangles. Rectangles are x, y, width,
 * height with y pointing up, so stacking from the top means counting down from the list's upper
 * edge at 600. The text measure function is shared by the program, so it is cleared before and
 * after each test.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// A 300 × 500 list at (100, 100) with padding 10/20/30/40 (left, right, top, bottom), spacing 5.
class LayoutTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Text::SetMeasure(nullptr);
        canvas = MakeCanvas("Canvas");
        list = MakeRect("List", canvas->GetSceneObject(), {100, 100, 300, 500});
        group = list->GetSceneObject()->AddComponent<VerticalLayoutGroup>();
        group->paddingLeft = 10;
        group->paddingRight = 20;
        group->paddingTop = 30;
        group->paddingBottom = 40;
        group->spacing = 5;
    }
    void TearDown() override {
        Text::SetMeasure(nullptr);
        UiFixture::TearDown();
    }
    RectTransform* Row(const std::string& name, float width, float height) {
        // The odd position shows that the group places both axes itself instead of keeping what
        // the row had.
        return MakeRect(name, list->GetSceneObject(), {37, 41, width, height});  // somewhere odd
    }
    void Layout() { UiLayout::Rebuild(*canvas->GetSceneObject()); }
    Canvas* canvas = nullptr;
    RectTransform* list = nullptr;
    VerticalLayoutGroup* group = nullptr;
};

TEST_F(LayoutTest, StacksChildrenTopToBottomInsideThePadding) {
    RectTransform* a = Row("A", 50, 100);
    RectTransform* b = Row("B", 80, 60);
    RectTransform* hidden = Row("Hidden", 80, 60);
    hidden->GetSceneObject()->SetActive(false);
    RectTransform* c = Row("C", 80, 20);
    Layout();
    // Inner box: x 110..380, top at 600 - 30 = 570. Widths expand to 270 by default.
    EXPECT_EQ(a->GetWorldRect(), Rect(110, 470, 270, 100));
    // B's bottom is 470 - 5 - 60 = 405 and C's is 405 - 5 - 20 = 380: the inactive row between
    // them takes neither height nor spacing.
    EXPECT_EQ(b->GetWorldRect(), Rect(110, 405, 270, 60));
    EXPECT_EQ(c->GetWorldRect(), Rect(110, 380, 270, 20));
    EXPECT_EQ(group->PreferredSize(RectAxis::Vertical), 30 + 100 + 5 + 60 + 5 + 20 + 40);
    // Running the pass again changes nothing.
    Layout();
    EXPECT_EQ(b->GetWorldRect(), Rect(110, 405, 270, 60));
}

TEST_F(LayoutTest, AlignmentPlacesNarrowChildrenAndAShortStack) {
    struct Case {
        TextAnchor alignment;
        Rect expected;  // of a 100 × 50 child alone
    };
    // Inner box: x 110..380 (270 wide), y 140..570 (430 high).
    const Case cases[] = {
        {TextAnchor::UpperLeft, {110, 520, 100, 50}},
        {TextAnchor::UpperRight, {280, 520, 100, 50}},
        {TextAnchor::MiddleCenter, {195, 330, 100, 50}},
        {TextAnchor::LowerCenter, {195, 140, 100, 50}},
    };
    RectTransform* child = Row("Only", 100, 50);
    // With width control and expansion off, the child keeps its 100, leaving 170 spare across and
    // 380 down. Centred, that puts it at 110 + 85 = 195 and 140 + 190 = 330.
    group->childForceExpandWidth = false;
    group->childControlWidth = false;
    for (const Case& c : cases) {
        group->childAlignment = c.alignment;
        Layout();
        EXPECT_EQ(child->GetWorldRect(), c.expected) << static_cast<int>(c.alignment);
    }
}

TEST_F(LayoutTest, ControlledHeightsUsePreferredSizesAndExpandIntoSpareRoom) {
    RectTransform* a = Row("A", 50, 100);
    RectTransform* b = Row("B", 50, 100);
    auto* le = b->GetSceneObject()->AddComponent<LayoutElement>();
    le->preferredHeight = 40;
    le->preferredWidth = 120;
    group->childControlHeight = true;
    group->childControlWidth = true;
    group->childForceExpandWidth = false;
    Layout();
    EXPECT_EQ(a->Size(), Vector2(50, 100));  // no layout element: keeps its own size
    EXPECT_EQ(b->Size(), Vector2(120, 40));
    group->childForceExpandHeight = true;
    Layout();
    // 430 inner - (100 + 5 + 40) = 285 spare, shared equally.
    EXPECT_NEAR(a->Size().y, 100 + 142.5f, 1e-3);
    EXPECT_NEAR(b->Size().y, 40 + 142.5f, 1e-3);
    // The stack fills the inner box exactly, 242.5 + 5 + 182.5 = 430, so its last row ends at the
    // bottom padding.
    EXPECT_NEAR(b->GetWorldRect().y, 140, 1e-3);
    // Ignored elements get no room and are left where they are.
    le->ignoreLayout = true;
    b->SetAnchoredPosition({1, 2});
    Layout();
    EXPECT_EQ(b->AnchoredPosition(), Vector2(1, 2));
    // With B out, neither its height nor the spacing counts, and A takes the full inner height.
    EXPECT_NEAR(a->Size().y, 430, 1e-3);
}

TEST_F(LayoutTest, FitterGrowsTheListWithItsChildrenAndNestedListsCount) {
    auto* fitter = list->GetSceneObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    Row("A", 50, 100);
    // The 999 must not survive: the inner fitter sets 30 + 10 + 30 = 70, and the outer sum has to
    // use that height and not the old one.
    RectTransform* inner = Row("Inner", 50, 999);
    auto* innerGroup = inner->GetSceneObject()->AddComponent<VerticalLayoutGroup>();
    innerGroup->spacing = 10;
    inner->GetSceneObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    MakeRect("X", inner->GetSceneObject(), {0, 0, 10, 30});
    MakeRect("Y", inner->GetSceneObject(), {0, 0, 10, 30});
    Layout();
    EXPECT_EQ(inner->Size().y, 70);
    EXPECT_EQ(list->Size().y, 30 + 100 + 5 + 70 + 40);
    // The list grows from its pivot (bottom-left here), so its bottom stays put.
    EXPECT_EQ(list->GetWorldRect().y, 100);
    fitter->horizontalFit = FitMode::MinSize;
    Layout();
    EXPECT_EQ(list->Size().x, 10 + 20);  // children ask for no minimum width
}

TEST_F(LayoutTest, WrappedTextIsMeasuredAtItsLaidOutWidth) {
    // 10 units per character, 20 per line; wraps at whole characters.
    Text::SetMeasure([](const std::string& text, float, float maxWidth) {
        float w = static_cast<float>(text.size()) * 10;
        // A limit of 0 or less means a single unbounded line.
        if (maxWidth <= 0 || w <= maxWidth) return Vector2(w, 20);
        float perLine = std::floor(maxWidth / 10);
        float lines = std::ceil(static_cast<float>(text.size()) / perLine);
        return Vector2(perLine * 10, lines * 20);
    });
    group->childControlHeight = true;
    RectTransform* row = Row("Label", 10, 10);
    row->GetSceneObject()->AddComponent<Text>()->text = std::string(60, 'x');  // 600 wide on one line
    Layout();
    // The width has to be settled before the height is asked for: floor(270 / 10) = 27 characters
    // per line, ceil(60 / 27) = 3 lines of 20. Measured at the row's old width of 10, the text
    // would take 60 lines and be 1200 high.
    EXPECT_EQ(row->Size(), Vector2(270, 60));  // 27 characters per line: 3 lines
}

}  // namespace
