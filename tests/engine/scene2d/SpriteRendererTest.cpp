/*
 * Checks where a sprite renderer says it lies in the world, which sprites end up in the draw list
 * and in what order, and how the table of sorting layers repairs itself. The bounds tests build a
 * parent and a child from a table of placements and compare the box's corners. The sorting tests
 * put renderers into a world and read back the names from the list the scene renderer collects for
 * a given camera, so no device or pixels are needed. The layer table is shared by the whole class,
 * so a test that replaces it changes the ranks of renderers that already exist.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Scene2dTestSupport.h"
#include "engine/log/Log.h"
#include "engine/scene2d/SceneRenderer.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "support/FreshProcess.h"

using namespace engine;
using scene2d_test::SolidSprite;

namespace {

constexpr Color32 WHITE{255, 255, 255, 255};

// Compares each axis on its own, so a failure names the corner and shows which coordinate is off.
// The tolerance of 1e-4 absorbs float error from the turns and the rounding of D.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

// The defaults are the identity, so a case gives only the leading members it needs: {} changes
// nothing and {{}, 90} is a turn alone.
struct Placement {
    Vector3 position;
    float rotation = 0;
    Vector3 scale = Vector3::One();
};

// One sprite on a child object under a parent, with the world box expected around it. The name
// becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct BoundsCase {
    const char* name;
    Vector2 pivot;
    bool flipX, flipY;
    Placement parent;
    Placement child;
    Vector3 min, max;
};

// The sprite is 200 × 100 pixels at 100 pixels per unit: 2 × 1 units.
const Vector2 MID{0.5f, 0.5f};
// The half extents are 1 and 0.5, and turned by 45 degrees each adds its share to both axes: (1 +
// 0.5) × 0.7071 = 1.06066.
const float D = 1.06066f;  // half the diagonal extent of the 2 × 1 rectangle turned by 45 degrees

// Child placements are local to the parent. In TurnedScaledParent the child's (1, 0) is doubled to
// (2, 0) and turned to (0, 2); the 2 × 1 sprite becomes 4 × 2 and, turned, 2 × 4, so the box runs
// from (-1, 0) to (1, 4). In FlipYMirrorsAboutThePivot the pivot at a quarter of the width gives x
// from -0.5 to 1.5, and the flip turns y from 0..1 into -1..0.
const BoundsCase BOUNDS_CASES[] = {
    {"Centred", MID, false, false, {}, {}, {-1, -0.5f, 0}, {1, 0.5f, 0}},
    {"BottomLeftPivotMoved", {0, 0}, false, false, {}, {{1, 1, 0}}, {1, 1, 0}, {3, 2, 0}},
    {"FlipXMirrorsAboutThePivot", {0, 0}, true, false, {}, {}, {-2, 0, 0}, {0, 1, 0}},
    {"FlipYMirrorsAboutThePivot", {0.25f, 0}, false, true, {}, {}, {-0.5f, -1, 0}, {1.5f, 0, 0}},
    {"ParentScale", MID, false, false, {{}, 0, {2, 3, 1}}, {{1, 0, 0}}, {0, -1.5f, 0}, {4, 1.5f, 0}},
    {"QuarterTurn", MID, false, false, {}, {{}, 90}, {-0.5f, -1, 0}, {0.5f, 1, 0}},
    {"EighthTurn", MID, false, false, {}, {{}, 45}, {-D, -D, 0}, {D, D, 0}},
    {"TurnedScaledParent", MID, false, false, {{}, 90, {2, 2, 1}}, {{1, 0, 0}}, {-1, 0, 0}, {1, 4, 0}},
    // Upright under a parent stretched along x: stretched across, not along, the sprite.
    {"UprightUnderStretchedParent", MID, false, false, {{}, 0, {2, 1, 1}}, {{}, 90}, {-1, -1, 0}, {1, 1, 0}},
    {"MirroredParent", {0, 0}, false, false, {{}, 0, {-1, 1, 1}}, {}, {-2, 0, 0}, {0, 1, 0}},
    {"DepthKept", MID, false, false, {{0, 0, 2}}, {}, {-1, -0.5f, 2}, {1, 0.5f, 2}},
};

// The scene fixture is already a gtest fixture, so only the parameter interface is added; deriving
// from TestWithParam as well would bring in a second Test base.
class SpriteBoundsTest : public scene2d_test::Scene2dTest,
                         public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(SpriteBoundsTest, BoxAroundTheSpriteInTheWorld) {
    const BoundsCase& c = GetParam();
    SceneObject* parent = Object("parent", c.parent.position, c.parent.rotation, c.parent.scale);
    SceneObject* child = Object("child", c.child.position, c.child.rotation, c.child.scale, parent);
    auto* r = child->AddComponent<SpriteRenderer>();
    r->sprite = SolidSprite(200, 100, WHITE, c.pivot);
    r->flipX = c.flipX;
    r->flipY = c.flipY;
    Bounds b = r->Bounds();
    ExpectNear(b.Min(), c.min, "min");
    ExpectNear(b.Max(), c.max, "max");
}

// Without the name generator the cases would be listed by index instead of by the name in the
// table.
INSTANTIATE_TEST_SUITE_P(Placements, SpriteBoundsTest, ::testing::ValuesIn(BOUNDS_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

using SpriteRendererTest = scene2d_test::Scene2dTest;

// The parent's scale applies to the child's offset: 1 + 2 × 1 = 3 in x and y, while z stays 0 + 1
// × 5 = 5. Assigning a sprite afterwards is enough to make the renderer visible.
TEST_F(SpriteRendererTest, WithoutASpriteTheBoundsAreAPointAtThePosition) {
    SceneObject* parent = Object("parent", {1, 1, 0}, 0, {2, 2, 1});
    auto* r = Object("child", {1, 1, 5}, 0, {1, 1, 1}, parent)->AddComponent<SpriteRenderer>();
    EXPECT_EQ(r->Bounds(), Bounds({3, 3, 5}, {}));
    EXPECT_EQ(r->LocalRect(), Rect());
    EXPECT_FALSE(r->IsVisible());
    r->sprite = SolidSprite(10, 10, WHITE);
    EXPECT_TRUE(r->IsVisible());
}

// Draw order: sorting layer, then sorting order, then hierarchy order.
class SortingTest : public scene2d_test::Scene2dTest {
protected:
    // The camera gets no tag because it is handed to the renderer directly. Size 5 is half the
    // view's height, so with the square target used in Order() the view is 10 × 10 units.
    void SetUp() override {
        Scene2dTest::SetUp();
        SceneObject* eye = Object("camera");
        camera = eye->AddComponent<Camera>();
        camera->orthographicSize = 5;
    }

    // The sprite is 1 × 1 unit, and by default each one sits at the origin, in view, so that only
    // layer, order and hierarchy decide its place.
    SpriteRenderer* Add(const char* name, const char* layer, int order, SceneObject* parent = nullptr,
                        Vector3 position = {}) {
        auto* r = Object(name, position, 0, {1, 1, 1}, parent)->AddComponent<SpriteRenderer>();
        r->sprite = SolidSprite(100, 100, WHITE);
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    }

    // Names in drawing order, the rearmost first. The list is collected anew on each call, so
    // changes made between two calls show up.
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (SpriteRenderer* r : renderer.CollectDrawList(*camera, {100, 100}))
            names.push_back(r->GetSceneObject()->Name());
        return names;
    }

    Camera* camera = nullptr;
    SceneRenderer renderer;
};

// The layer outranks the order: "front" has -100 and still follows everything on Default and
// Items. Among the equals a, a1 and b, a child comes straight after its parent and before the
// parent's next sibling.
TEST_F(SortingTest, LayerThenOrderThenHierarchy) {
    Add("front", "Foreground", -100);
    SpriteRenderer* a = Add("a", "Default", 0);
    Add("a1", "Default", 0, a->GetSceneObject());
    Add("high", "Default", 5);
    Add("b", "Default", 0);
    Add("back", "Background", 10);
    Add("ui", "UI", -5);
    Add("item", "Items", -3);
    EXPECT_EQ(Order(), (std::vector<std::string>{"back", "a", "a1", "b", "high", "item", "front", "ui"}));

    // Moving an object in the hierarchy moves it among equals.
    a->GetTransform().SetAsLastSibling();
    // The child a1 moves along with a, but "high" stays behind them in the list because its order
    // 5 is compared before the hierarchy.
    EXPECT_EQ(Order(), (std::vector<std::string>{"back", "b", "a", "a1", "high", "item", "front", "ui"}));

    // Only the table changes here; the renderers keep their layer names, and their ranks follow
    // the new positions.
    SortingLayers::Set({"UI", "Foreground", "Default", "Items", "Background"});
    EXPECT_EQ(Order(), (std::vector<std::string>{"ui", "front", "b", "a", "a1", "high", "item", "back"}));
}

// "underHidden" is active itself and drops out only through its parent. The destroyed object must
// be gone at once, as no world step runs between Destroy and the collection.
TEST_F(SortingTest, OnlyVisibleSpritesInViewAreListed) {
    Add("shown", "Default", 0);
    Add("disabled", "Default", 0)->SetEnabled(false);
    SceneObject* hidden = Object("hidden");
    Add("underHidden", "Default", 0, hidden);
    hidden->SetActive(false);
    Add("noSprite", "Default", 0)->sprite = nullptr;
    Add("destroyed", "Default", 0);
    world.Destroy(world.Find("destroyed"));
    // The view is 10 × 10 around the origin; the sprites are 1 × 1.
    Add("edge", "Default", 0, nullptr, {5.4f, 0, 0});
    // This one spans x 5.1 to 6.1, past the view's edge at 5, while "edge" at 5.4 starts at 4.9
    // and still reaches in.
    Add("outside", "Default", 0, nullptr, {5.6f, 0, 0});
    Add("farBelow", "Default", 0, nullptr, {0, -40, 0});
    EXPECT_EQ(Order(), (std::vector<std::string>{"shown", "edge"}));
    camera->GetTransform().SetPosition({0, -40, 0});
    EXPECT_EQ(Order(), (std::vector<std::string>{"farBelow"}));
}

// The orders 0, 1 and 2 interleave the misspelt layer with Default, which shows that they share
// one rank. Two renderers and two collections must still give a single warning.
TEST_F(SortingTest, UnknownLayersSortAsDefaultAndAreReportedOnce) {
    LogCapture log;
    Add("known", "Default", 1);
    Add("typo", "Defualt", 0);
    Add("typo2", "Defualt", 2);
    EXPECT_EQ(Order(), (std::vector<std::string>{"typo", "known", "typo2"}));
    EXPECT_EQ(Order().size(), 3u);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"Sorting layers: unknown layer \"Defualt\" sorts as \"Default\""});
}

class SortingLayersTest : public test::FreshProcess {};

// Dropping the empty name and the second "Sky" leaves Sky and Ground; Default then goes in front,
// which makes Ground number 2. An unknown layer gets Default's number, not a fixed 0: it is 0 here
// and 1 once the restart has brought the built-in table back.
TEST_F(SortingLayersTest, BadTablesAreRepaired) {
    LogCapture log;
    SortingLayers::Set({"Sky", "", "Ground", "Sky"});
    EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default", "Sky", "Ground"}));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "Sorting layers: an empty layer name is dropped",
                  "Sorting layers: the repeated layer \"Sky\" is dropped",
                  "Sorting layers: \"Default\" is missing and is put first, behind all others"}));
    EXPECT_EQ(SortingLayers::OrderOf("Ground"), 2);
    EXPECT_EQ(SortingLayers::OrderOf("Default"), 0);
    EXPECT_EQ(SortingLayers::OrderOf("Nowhere"), 0);
    RestartProcess();
    EXPECT_EQ(SortingLayers::Names(),
              (std::vector<std::string>{"Background", "Default", "Items", "Foreground", "UI"}));
    EXPECT_EQ(SortingLayers::OrderOf("Nowhere"), 1);
}

}  // namespace
