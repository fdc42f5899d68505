/*
 * Checks which UI elements lie under a screen point and in what order. Hits() turns the
 * raycaster's results into object names, topmost first, and the tests compare that list after
 * changing something about the scene, such as sorting order, enabled state, scale or clipping. The
 * background, panel, button and overlay built in SetUp overlap around (220, 220), so one point can
 * show the whole order. No layout or refresh step stands between a change and the next query. The
 * last test asks through the EventSystem, which answers for its latest pointer sample.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

// Two canvases: "Back" (order 0) with a full-screen background, a panel and a button on it, and
// "Front" (order 5, built first so that hierarchy order alone would put it below) with an overlay.
class RaycastTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        front = MakeCanvas("Front", 5);
        back = MakeCanvas("Back", 0);
        MakeImage("Background", back->GetSceneObject(), {0, 0, 1000, 800});
        panel = MakeImage("Panel", back->GetSceneObject(), {100, 100, 300, 300});
        button = MakeImage("Button", panel->GetSceneObject(), {50, 50, 100, 100});      // 150..250
        overlay = MakeImage("Overlay", front->GetSceneObject(), {200, 200, 100, 100});  // 200..300
    }
    Names Hits(Vector2 p) {
        Names out;
        for (const RaycastResult& r : UiRaycaster::RaycastAll(world, p)) out.push_back(r.gameObject->Name());
        return out;
    }
    Canvas* front = nullptr;
    Canvas* back = nullptr;
    UiImage* panel = nullptr;
    UiImage* button = nullptr;
    UiImage* overlay = nullptr;
};

TEST_F(RaycastTest, TopmostFirstByCanvasOrderThenHierarchy) {
    struct Case {
        Vector2 point;
        Names expected;
    };
    // The overlay and the button share 200..250 on both axes, where the canvas order decides;
    // within one canvas a child comes before its parent.
    const Case cases[] = {
        {{160, 160}, {"Button", "Panel", "Background"}},
        {{220, 220}, {"Overlay", "Button", "Panel", "Background"}},
        {{290, 290}, {"Overlay", "Panel", "Background"}},
        {{250, 250}, {"Overlay", "Panel", "Background"}},  // right/top edges are outside
        {{150, 150}, {"Button", "Panel", "Background"}},   // left/bottom edges are inside
        {{50, 50}, {"Background"}},
        {{-1, 50}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Hits(c.point), c.expected) << c.point.x << "," << c.point.y;
}

TEST_F(RaycastTest, EqualSortingOrdersPutTheLaterCanvasOnTopAndLowerOrdersBelow) {
    // With equal orders, Back wins because it was created after Front.
    front->sortingOrder = 0;
    EXPECT_EQ(Hits({220, 220}), (Names{"Button", "Panel", "Background", "Overlay"}));
    Canvas* under = MakeCanvas("Under", -1);
    MakeImage("UnderImage", under->GetSceneObject(), {210, 210, 10, 10});
    EXPECT_EQ(Hits({215, 215}), (Names{"Button", "Panel", "Background", "Overlay", "UnderImage"}));
    // Raising the order by one lifts Front over Back again; the query reads the orders as they are
    // now.
    front->sortingOrder = 1;
    EXPECT_EQ(Hits({215, 215}), (Names{"Overlay", "Button", "Panel", "Background", "UnderImage"}));
}

TEST_F(RaycastTest, SkipsWhatIsNotARaycastTargetOrNotDrawn) {
    // The switches below are put back after their check, so a missing name has one cause.
    panel->raycastTarget = false;
    EXPECT_EQ(Hits({160, 160}), (Names{"Button", "Background"}));
    panel->raycastTarget = true;

    button->SetEnabled(false);
    EXPECT_EQ(Hits({160, 160}), (Names{"Panel", "Background"}));
    button->SetEnabled(true);

    panel->GetSceneObject()->SetActive(false);  // takes its child with it
    EXPECT_EQ(Hits({160, 160}), (Names{"Background"}));
    panel->GetSceneObject()->SetActive(true);

    front->SetEnabled(false);
    EXPECT_EQ(Hits({220, 220}), (Names{"Button", "Panel", "Background"}));
    front->SetEnabled(true);

    // Fully transparent still hits: invisible hit areas are made that way.
    overlay->color = Color::Clear();
    EXPECT_EQ(Hits({220, 220}).front(), "Overlay");

    // Scaled to nothing: gone.
    button->GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_EQ(Hits({160, 160}), (Names{"Panel", "Background"}));
}

TEST_F(RaycastTest, DisabledNestedCanvasHidesItsSubtree) {
    SceneObject* nested = world.CreateObject("Nested", panel->GetSceneObject());
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    // No RectTransform is added by hand; the test relies on the object having one once it carries
    // a Canvas.
    auto* rt = nested->GetComponent<RectTransform>();
    // Stretched to its parent's corners with no size difference, the nested canvas covers the
    // panel, whose lower-left corner is at (100, 100).
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    MakeImage("Inner", nested, {0, 0, 20, 20});  // 100..120 on screen
    EXPECT_EQ(Hits({110, 110}), (Names{"Inner", "Panel", "Background"}));
    nestedCanvas->SetEnabled(false);
    // The nested canvas takes its image out with it, while the panel around it, which belongs to
    // Back, is still hit.
    EXPECT_EQ(Hits({110, 110}), (Names{"Panel", "Background"}));
}

TEST_F(RaycastTest, ViewportsAndMasksClipWhatLiesOutsideThem) {
    // A scroll view at 500..700 × 100..300 whose content is wider than its viewport.
    UiImage* view = MakeImage("ScrollView", back->GetSceneObject(), {500, 100, 200, 200});
    auto* scroll = view->GetSceneObject()->AddComponent<ScrollRect>();
    RectTransform* viewport = MakeRect("Viewport", view->GetSceneObject(), {10, 10, 180, 180});  // 510..690
    RectTransform* content = MakeRect("Content", viewport->GetSceneObject(), {0, 0, 600, 180});
    scroll->content = content;
    scroll->viewport = viewport;
    // The content starts at x 510, so the item begins at 510 + 150 = 660 and sticks out past the
    // viewport's right edge at 690 and the view's at 700.
    MakeImage("Item", content->GetSceneObject(), {150, 20, 100, 50});  // 660..760 × 130..180

    EXPECT_EQ(Hits({670, 140}), (Names{"Item", "ScrollView", "Background"}));
    EXPECT_EQ(Hits({700, 140}), (Names{"Background"}));  // item outside the viewport and the view
    EXPECT_EQ(Hits({695, 140}), (Names{"ScrollView", "Background"}));  // inside the view's border only

    // Without a named viewport, the scroll view's own rect clips.
    scroll->viewport = nullptr;
    // The clip edge moves from 690 out to 700, so 695 now reaches the item while 705 still does
    // not, although the item goes on to 760.
    EXPECT_EQ(Hits({695, 140}), (Names{"Item", "ScrollView", "Background"}));
    EXPECT_EQ(Hits({705, 140}), (Names{"Background"}));

    // A RectMask2D clips anywhere.
    RectTransform* masked = MakeRect("Masked", back->GetSceneObject(), {800, 500, 50, 50});
    masked->GetSceneObject()->AddComponent<RectMask2D>();
    // Big spans 700..1000 × 400..700, so both points below are inside it and the 50 × 50 mask
    // alone decides.
    MakeImage("Big", masked->GetSceneObject(), {-100, -100, 300, 300});
    EXPECT_EQ(Hits({810, 510}), (Names{"Big", "Background"}));
    EXPECT_EQ(Hits({860, 510}), (Names{"Background"}));
}

TEST_F(RaycastTest, TextIsATargetAndCanvasRaycastSeesOnlyItsTree) {
    auto* label = MakeRect("Label", button->GetSceneObject(), {0, 0, 100, 100})->GetSceneObject();
    label->AddComponent<Text>()->text = "Go";
    EXPECT_EQ(Hits({160, 160}).front(), "Label");
    label->GetComponent<Text>()->raycastTarget = false;
    EXPECT_EQ(Hits({160, 160}).front(), "Button");

    std::vector<RaycastResult> onBack = UiRaycaster::RaycastCanvas(*back, {220, 220});
    // The overlay also lies at this point but belongs to Front, so three hits are left.
    ASSERT_EQ(onBack.size(), 3u);
    EXPECT_EQ(onBack.front().gameObject->Name(), "Button");
    EXPECT_EQ(onBack.front().canvas.Get(), back);
    EXPECT_EQ(UiRaycaster::RaycastCanvas(*front, {220, 220}).size(), 1u);
}

TEST_F(RaycastTest, ScaledCanvasHitsInScreenPixels) {
    Canvas* scaled = MakeCanvas("Scaled", 10, 2);
    // 35 / 2 = 17.5 falls within 10..20 in the canvas's own units and 45 / 2 = 22.5 does not.
    // Compared unscaled, 35 would miss.
    MakeImage("Small", scaled->GetSceneObject(), {10, 10, 10, 10});  // 20..40 screen pixels
    EXPECT_EQ(Hits({35, 35}), (Names{"Small", "Background"}));
    EXPECT_EQ(Hits({45, 35}), (Names{"Background"}));
}

TEST_F(RaycastTest, EventSystemTellsWhetherThePointerIsOverAControl) {
    EventSystem* es = MakeEventSystem();
    // No sample has arrived yet, so nothing counts as being under the pointer.
    EXPECT_FALSE(es->IsPointerOverGameObject());
    es->ProcessPointer(Move({-5, -5}));
    EXPECT_FALSE(es->IsPointerOverGameObject());
    es->ProcessPointer(Move({160, 160}));
    EXPECT_TRUE(es->IsPointerOverGameObject());
    EXPECT_EQ(es->RaycastAll({160, 160}).front().gameObject->Name(), "Button");
    EXPECT_EQ(EventSystem::Current(), es);
}

}  // namespace
