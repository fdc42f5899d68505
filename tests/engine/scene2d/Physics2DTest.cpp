/*
 * Checks point queries against box, circle and polygon colliders placed by a transform hierarchy.
 * Tables of single shapes fix what counts as inside; further tests follow changes of placement,
 * shape, enabling, destruction and world, and expect the next query to see them with no update
 * call between. Bad values must warn once and then hit nothing or use a fallback. Two randomised
 * tests at the end change whole scenes and compare queries with a direct geometric test of the
 * colliders, leaving out points too near an edge for float rounding to decide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>

#include "Scene2dTestSupport.h"
#include "engine/log/Log.h"
#include "engine/scene2d/BoxCollider2D.h"
#include "engine/scene2d/CircleCollider2D.h"
#include "engine/scene2d/Physics2D.h"
#include "engine/scene2d/PolygonCollider2D.h"
#include "engine/scene2d/internal/PhysicsScene.h"

using namespace engine;

namespace {

// Looks through all hits instead of asking for a single one, so other colliders over the same
// point cannot hide the one asked about. The pointer is only compared, not followed.
bool Hits(Vector2 point, const Collider2D* collider) {
    auto all = Physics2D::OverlapPointAll(point);
    return std::find(all.begin(), all.end(), collider) != all.end();
}

Collider2D* Box(SceneObject* o, Vector2 size, Vector2 offset = {}) {
    auto* c = o->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetOffset(offset);
    return c;
}

Collider2D* Circle(SceneObject* o, float radius, Vector2 offset = {}) {
    auto* c = o->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    c->SetOffset(offset);
    return c;
}

// `points` are in the object's local units and the outline closes by itself: the first corner is
// not repeated at the end.
Collider2D* Polygon(SceneObject* o, std::vector<Vector2> points, Vector2 offset = {}) {
    auto* c = o->AddComponent<PolygonCollider2D>();
    c->SetPoints(std::move(points));
    c->SetOffset(offset);
    return c;
}

// An L: the 2 × 2 square from (0, 0) without its upper right quarter.
const std::vector<Vector2> L_SHAPE{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
// The same corners in the opposite direction, since the winding of an outline must not matter. It
// is built from L_SHAPE, which has to stay above it: globals of one file are initialised from top
// to bottom.
const std::vector<Vector2> L_CLOCKWISE(L_SHAPE.rbegin(), L_SHAPE.rend());
const std::vector<Vector2> TRIANGLE{{0, 0}, {2, 0}, {0, 2}};

enum class Kind { Box, Circle, Polygon };

// A collider to add: a box of `size`, a circle of radius `size.x`, or a polygon of `points`.
struct Shape {
    Kind kind;
    Vector2 size;
    Vector2 offset;
    // Not owned, and followed without a check for a polygon, so it must be set there and outlive
    // the shape, as the global outlines do. Boxes and circles leave it null.
    const std::vector<Vector2>* points = nullptr;
};

Collider2D* Make(SceneObject* o, const Shape& s) {
    switch (s.kind) {
        case Kind::Box:
            return Box(o, s.size, s.offset);
        case Kind::Circle:
            return Circle(o, s.size.x, s.offset);
        case Kind::Polygon:
            break;
    }
    return Polygon(o, *s.points, s.offset);
}

const Shape BOX_2X1{Kind::Box, {2, 1}, {}};
const Shape BOX_2X2{Kind::Box, {2, 2}, {}};
const Shape UNIT_BOX{Kind::Box, {1, 1}, {}};
const Shape UNIT_BOX_RIGHT_1{Kind::Box, {1, 1}, {1, 0}};
const Shape UNIT_BOX_RIGHT_2{Kind::Box, {1, 1}, {2, 0}};
const Shape UNIT_BOX_RIGHT_3{Kind::Box, {1, 1}, {3, 0}};
// Has no area, so not even its centre counts as a hit, although points on the edge of an ordinary
// box do.
const Shape FLAT_BOX{Kind::Box, {0, 1}, {}};
const Shape UNIT_CIRCLE{Kind::Circle, {1, 0}, {}};
const Shape SMALL_CIRCLE_RIGHT_2{Kind::Circle, {0.5f, 0}, {2, 0}};
const Shape TRIANGLE_SHAPE{Kind::Polygon, {}, {}, &TRIANGLE};
const Shape TRIANGLE_DOWN_LEFT{Kind::Polygon, {}, {-1, -1}, &TRIANGLE};
const Shape L{Kind::Polygon, {}, {}, &L_SHAPE};
const Shape L_CW{Kind::Polygon, {}, {}, &L_CLOCKWISE};

// One shape under one placement with one query point. In BoxMirrored the box's centre at local x =
// 1 is scaled by -2 to x = -2 and its width doubles, so it covers x from -3 to -1: (-2, 0) hits,
// and (2, 0), on the unmirrored side, misses.
struct PointCase {
    const char* name;
    Shape shape;
    Vector3 position;
    float rotation;
    Vector3 scale;
    Vector2 point;
    bool hit;
};

const Vector3 ONE{1, 1, 1};

// Several placements come in pairs, where the spot the shape would fill without its turn or
// mirroring must miss. BoxTurned45Corner: the corner of a 2 × 2 box lies √2 ≈ 1.414 from its
// centre, so (0, 1.4) is in, while (0.9, 0.9) is 1.27 away in a direction where the side is only 1
// away. TriangleScaledMoved: (15.5 - 10) / 3 ≈ 1.83, and 1.83 + 0.1 stays under the hypotenuse's
// 2.
const PointCase POINT_CASES[] = {
    {"BoxInside", BOX_2X1, {}, 0, ONE, {0.9f, 0.4f}, true},
    {"BoxRightOfIt", BOX_2X1, {}, 0, ONE, {1.1f, 0}, false},
    {"BoxAboveIt", BOX_2X1, {}, 0, ONE, {0, 0.6f}, false},
    {"BoxCorner", BOX_2X1, {}, 0, ONE, {1, 0.5f}, true},
    {"BoxOffsetInside", UNIT_BOX_RIGHT_3, {}, 0, ONE, {3.4f, 0}, true},
    {"BoxOffsetLeavesOrigin", UNIT_BOX_RIGHT_3, {}, 0, ONE, {0, 0}, false},
    {"BoxMoved", BOX_2X1, {5, 5, 0}, 0, ONE, {5.9f, 5.4f}, true},
    {"BoxMovedOrigin", BOX_2X1, {5, 5, 0}, 0, ONE, {0, 0}, false},
    // Turned by 90 degrees the long side stands upright.
    {"BoxTurnedUpright", BOX_2X1, {5, 5, 0}, 90, ONE, {5, 5.9f}, true},
    {"BoxTurnedNarrow", BOX_2X1, {5, 5, 0}, 90, ONE, {5.9f, 5}, false},
    {"BoxTurned45Corner", BOX_2X2, {}, 45, ONE, {0, 1.4f}, true},
    {"BoxTurned45OldCorner", BOX_2X2, {}, 45, ONE, {0.9f, 0.9f}, false},
    {"BoxTurnedOffset", UNIT_BOX_RIGHT_2, {}, 90, ONE, {0, 2}, true},
    {"BoxTurnedOffsetOld", UNIT_BOX_RIGHT_2, {}, 90, ONE, {2, 0}, false},
    {"BoxScaled", UNIT_BOX, {}, 0, {2, 3, 1}, {0.9f, 1.4f}, true},
    {"BoxScaledBeyond", UNIT_BOX, {}, 0, {2, 3, 1}, {1.1f, 0}, false},
    {"BoxMirrored", UNIT_BOX_RIGHT_1, {}, 0, {-2, 1, 1}, {-2, 0}, true},
    {"BoxMirroredNotOriginalSide", UNIT_BOX_RIGHT_1, {}, 0, {-2, 1, 1}, {2, 0}, false},
    {"BoxScaledToZero", UNIT_BOX, {}, 0, {0, 0, 1}, {0, 0}, false},
    {"BoxOfZeroWidth", FLAT_BOX, {}, 0, ONE, {0, 0}, false},
    {"CircleInside", UNIT_CIRCLE, {}, 0, ONE, {0.7f, 0.7f}, true},
    {"CircleOutsideDiagonal", UNIT_CIRCLE, {}, 0, ONE, {0.75f, 0.75f}, false},
    {"CircleOnRim", UNIT_CIRCLE, {}, 0, ONE, {0, 1}, true},
    {"CircleOffsetTurned", SMALL_CIRCLE_RIGHT_2, {1, 1, 0}, 90, ONE, {1, 3}, true},
    {"CircleOffsetTurnedOld", SMALL_CIRCLE_RIGHT_2, {1, 1, 0}, 90, ONE, {3, 1}, false},
    {"CircleUnevenScaleUsesLarger", UNIT_CIRCLE, {}, 0, {1, 3, 1}, {2.5f, 0}, true},
    {"CircleUnevenScaleBeyond", UNIT_CIRCLE, {}, 0, {1, 3, 1}, {3.1f, 0}, false},
    {"CircleScaledToZero", UNIT_CIRCLE, {}, 0, {0, 0, 1}, {0, 0}, false},
    {"TriangleInside", TRIANGLE_SHAPE, {}, 0, ONE, {0.5f, 0.5f}, true},
    {"TriangleBeyondHypotenuse", TRIANGLE_SHAPE, {}, 0, ONE, {1.1f, 1.1f}, false},
    {"TriangleTurned", TRIANGLE_SHAPE, {}, 180, ONE, {-0.5f, -0.5f}, true},
    {"TriangleTurnedOld", TRIANGLE_SHAPE, {}, 180, ONE, {0.5f, 0.5f}, false},
    {"TriangleScaledMoved", TRIANGLE_SHAPE, {10, 0, 0}, 0, {3, 1, 1}, {15.5f, 0.1f}, true},
    {"TriangleOffset", TRIANGLE_DOWN_LEFT, {}, 0, ONE, {-0.5f, -0.5f}, true},
    {"LInsideFoot", L, {}, 0, ONE, {1.5f, 0.5f}, true},
    {"LInsideUpright", L, {}, 0, ONE, {0.5f, 1.5f}, true},
    {"LNotch", L, {}, 0, ONE, {1.5f, 1.5f}, false},
    {"LClockwiseNotch", L_CW, {}, 0, ONE, {1.5f, 1.5f}, false},
    {"LClockwiseFoot", L_CW, {}, 0, ONE, {1.5f, 0.5f}, true},
    {"LTurnedNotch", L, {}, 90, ONE, {-1.5f, 1.5f}, false},
    {"LTurnedFoot", L, {}, 90, ONE, {-0.5f, 1.5f}, true},
    {"LMirroredNotch", L, {}, 0, {-1, 1, 1}, {-1.5f, 1.5f}, false},
    {"LMirroredFoot", L, {}, 0, {-1, 1, 1}, {-1.5f, 0.5f}, true},
};

class PointQueryTest : public scene2d_test::Scene2dTest, public ::testing::WithParamInterface<PointCase> {};

// The shape under test is the one collider added here, so the single query must return exactly it
// or null, and the two kinds of query must agree.
TEST_P(PointQueryTest, HitsExactlyInsideTheShape) {
    const PointCase& c = GetParam();
    SceneObject* o = Object("shape", c.position, c.rotation, c.scale);
    Collider2D* collider = Make(o, c.shape);
    EXPECT_EQ(Hits(c.point, collider), c.hit);
    EXPECT_EQ(Physics2D::OverlapPoint(c.point), c.hit ? collider : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PointQueryTest, ::testing::ValuesIn(POINT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

using Physics2DTest = scene2d_test::Scene2dTest;

TEST_F(Physics2DTest, ShapesFollowTheWholeParentChainNotJustLossyScale) {
    // Under a parent stretched along x, a child turned upright is stretched along its own x.
    SceneObject* parent = Object("parent", {}, 0, {2, 1, 1});
    SceneObject* child = Object("child", {}, 90, {1, 1, 1}, parent);
    Collider2D* box = Box(child, {2, 0.5f});
    // Local x from -1 to 1 turns into world y from -1 to 1; local y ±0.25 into world x ±0.5.
    EXPECT_TRUE(Hits({0.45f, 0}, box));
    EXPECT_TRUE(Hits({0, 0.95f}, box));
    // Multiplying the scales axis by axis would give a world box 0.5 wide and 4 tall, which holds
    // this point and misses (0.45, 0). The parent's stretch acts on world x, across the turned
    // child, and leaves the box 1 wide and 2 tall.
    EXPECT_FALSE(Hits({0, 1.5f}, box));
    EXPECT_FALSE(Hits({0.55f, 0}, box));

    // A turned, moved parent carries its child's circle along.
    SceneObject* arm = Object("arm", {10, 0, 0}, 90, {2, 2, 1});
    SceneObject* hand = Object("hand", {1, 0, 0}, 0, {1, 1, 1}, arm);
    // The arm's quarter turn and scale of 2 carry the hand from local (1, 0) to (10, 2) and double
    // the radius to 1, so the disc spans y from 1 to 3.
    Collider2D* circle = Circle(hand, 0.5f);
    EXPECT_TRUE(Hits({10, 2.9f}, circle));
    EXPECT_FALSE(Hits({10, 0.9f}, circle));
    EXPECT_FALSE(Hits({11, 0}, circle));
}

// Box2D's polygons hold at most 8 corners by default, so an outline of 20 has to be covered by
// several pieces; a gap between them or a piece reaching past an edge should show in the probes.
TEST_F(Physics2DTest, ConvexOutlinesWithManyCornersAreSplitForBox2D) {
    std::vector<Vector2> ring;
    for (int i = 0; i < 20; ++i) {
        double a = 2 * std::numbers::pi * i / 20;
        ring.push_back({static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))});
    }
    Collider2D* c = Polygon(Object("ring"), ring);
    // Probes point at the middle of each edge, where the outline comes closest to the centre: cos
    // 9° ≈ 0.988. So 0.9 must hit and 1.05 must miss.
    for (int i = 0; i < 20; ++i) {
        double a = 2 * std::numbers::pi * (i + 0.5) / 20;
        Vector2 dir{static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
        EXPECT_TRUE(Hits(dir * 0.9f, c)) << "inside, towards edge " << i;
        EXPECT_FALSE(Hits(dir * 1.05f, c)) << "outside edge " << i;
    }
}

TEST_F(Physics2DTest, ReturnsEveryColliderAtThePointOnce) {
    Collider2D* a = Box(Object("a"), {2, 2});
    Collider2D* b = Circle(Object("b", {0.5f, 0, 0}), 1);
    // The point lies on the diagonal shared by two of the L's triangles.
    Collider2D* l = Polygon(Object("l", {-1, -1, 0}), L_SHAPE);
    Collider2D* far = Box(Object("far", {10, 0, 0}), {1, 1});
    auto all = Physics2D::OverlapPointAll({0, 0});
    // Only the set is compared here, with duplicates kept, so a collider reported once per
    // triangle would fail. Result order is covered by a random test below.
    std::sort(all.begin(), all.end());
    std::vector<Collider2D*> expected{a, b, l};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
    EXPECT_NE(std::find(expected.begin(), expected.end(), Physics2D::OverlapPoint({0, 0})), expected.end());
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
    // The output vector starts with entries that must be replaced, not added to.
    std::vector<Collider2D*> reused{far, far};
    Physics2D::OverlapPointAll({10, 0}, reused);
    EXPECT_EQ(reused, std::vector<Collider2D*>{far});
}

TEST_F(Physics2DTest, DisabledCollidersAndInactiveObjectsAreLeftOut) {
    SceneObject* parent = Object("parent");
    SceneObject* child = Object("child", {}, 0, {1, 1, 1}, parent);
    Collider2D* own = Box(parent, {1, 1});
    Collider2D* childs = Circle(child, 1);
    EXPECT_TRUE(Hits({0, 0}, own));
    EXPECT_TRUE(Hits({0, 0}, childs));
    // One body for each collider taking part. Counting them shows that disabling removes the body
    // itself, not just its answers.
    EXPECT_EQ(Physics2D::BodyCount(), 2);

    own->SetEnabled(false);
    EXPECT_FALSE(Hits({0, 0}, own));
    EXPECT_TRUE(Hits({0, 0}, childs));
    EXPECT_EQ(Physics2D::BodyCount(), 1);
    own->SetEnabled(true);
    EXPECT_TRUE(Hits({0, 0}, own));

    parent->SetActive(false);
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
    EXPECT_EQ(Physics2D::BodyCount(), 0);
    EXPECT_EQ(Physics2D::FixtureCount(), 0);
    parent->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 2u);

    // Added to an object that is not active, a collider waits until the object is.
    SceneObject* hidden = Object("hidden");
    hidden->SetActive(false);
    Collider2D* later = Box(hidden, {1, 1});
    EXPECT_FALSE(Hits({0, 0}, later));
    hidden->SetActive(true);
    EXPECT_TRUE(Hits({0, 0}, later));
}

TEST_F(Physics2DTest, DestroyedCollidersLeaveNoBodiesBehind) {
    SceneObject* a = Object("a");
    SceneObject* b = Object("b");
    Collider2D* ca = Box(a, {1, 1});
    // The offset puts the L's inner corner (1, 1) on the origin, so both colliders hold the query
    // point.
    Collider2D* cb = Polygon(b, L_SHAPE, {-1, -1});  // several fixtures
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 2u);
    int fixtures = Physics2D::FixtureCount();
    // One fixture for the box and at least two for the L, which is concave and cannot be a single
    // convex shape.
    EXPECT_GE(fixtures, 3);

    // Gone from queries at once, though destruction waits for the end of the frame.
    world.Destroy(cb);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), std::vector<Collider2D*>{ca});
    world.Destroy(a);
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
    // The step carries out the pending destruction, so the counts of colliders, bodies and
    // fixtures are checked after it.
    world.Step(0.016);
    EXPECT_EQ(Physics2D::ColliderCount(), 0);
    EXPECT_EQ(Physics2D::BodyCount(), 0);
    EXPECT_EQ(Physics2D::FixtureCount(), 0);
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
    EXPECT_EQ(b->GetComponent<Collider2D>(), nullptr);
}

// Uses no fixture, because the fixture brings a world of its own and this test has to control
// which worlds exist and in what order they end.
TEST(Physics2DWorldTest, CollidersOfOtherWorldsAreIgnoredAndLeaveWithTheirWorld) {
    auto first = std::make_unique<World>();
    SceneObject* a = first->CreateObject("a");
    a->AddComponent<BoxCollider2D>();
    {
        World second;  // now the current world
        EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
        second.CreateObject("b")->AddComponent<CircleCollider2D>();
        EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u);
    }
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u);
    first.reset();
    EXPECT_EQ(Physics2D::ColliderCount(), 0);
    EXPECT_EQ(Physics2D::BodyCount(), 0);
}

// Nothing steps the world in this test: a query itself has to notice changed transforms, parents
// and collider values.
TEST_F(Physics2DTest, QueriesSeeMovesAndChangedValuesAtOnce) {
    SceneObject* parent = Object("parent");
    SceneObject* o = Object("o", {}, 0, {1, 1, 1}, parent);
    auto* box = o->AddComponent<BoxCollider2D>();
    EXPECT_TRUE(Hits({0, 0}, box));

    o->GetTransform().SetPosition({4, 0, 0});
    EXPECT_FALSE(Hits({0, 0}, box));
    EXPECT_TRUE(Hits({4, 0}, box));

    parent->GetTransform().SetPosition({0, 4, 0});
    EXPECT_TRUE(Hits({4, 4}, box));
    EXPECT_FALSE(Hits({4, 0}, box));

    // Around x = 4 a width of 3 covers 2.5 to 5.5; the offset of -1 then shifts that to 1.5 to
    // 4.5, which drops 5.4 and still holds 2.6.
    box->SetSize({3, 1});
    EXPECT_TRUE(Hits({5.4f, 4}, box));
    box->SetOffset({-1, 0});
    EXPECT_FALSE(Hits({5.4f, 4}, box));
    EXPECT_TRUE(Hits({2.6f, 4}, box));

    // Scaled away (as an animation may) and back.
    parent->GetTransform().SetLocalScale({0, 0, 1});
    // The scale of zero shrinks the box to a point at the parent's position, and a shape without
    // area hits nothing even there.
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 4}).empty());
    parent->GetTransform().SetLocalScale({1, 1, 1});
    EXPECT_TRUE(Hits({2.6f, 4}, box));

    // Small steps, as an animation makes them, stay exact at the edges.
    SceneObject* slider = Object("slider");
    Collider2D* thin = Box(slider, {0.2f, 0.2f});
    // Half the box is 0.1, so the probes lie 0.01 inside and outside its edges. A position left
    // one step behind would put the first probe 0.12 from the old centre and fail at once.
    for (int step = 1; step <= 20; ++step) {
        float x = 0.03f * static_cast<float>(step);
        slider->GetTransform().SetPosition({x, 0, 0});
        ASSERT_TRUE(Hits({x + 0.09f, 0}, thin)) << "step " << step;
        ASSERT_FALSE(Hits({x + 0.11f, 0}, thin)) << "step " << step;
        ASSERT_FALSE(Hits({x - 0.11f, 0}, thin)) << "step " << step;
    }

    auto* polygon = static_cast<PolygonCollider2D*>(Polygon(Object("p"), TRIANGLE));
    EXPECT_TRUE(Hits({0.2f, 1.5f}, polygon));
    // The old slanted edge kept points with x + y up to 2, the new one keeps those with y up to x,
    // so (0.2, 1.5) goes from inside to outside while (1.8, 1.5) is now inside.
    polygon->SetPoints({{0, 0}, {2, 0}, {2, 2}});
    EXPECT_FALSE(Hits({0.2f, 1.5f}, polygon));
    EXPECT_TRUE(Hits({1.8f, 1.5f}, polygon));
}

// A turned parent is left stale by queries elsewhere; what then moves, grows or joins below it
// is found at its new place and never at its old one.
TEST_F(Physics2DTest, ChangesBelowAStaleParentAreFoundWhereTheyAre) {
    SceneObject* doll = Object("doll");
    SceneObject* hat = Object("hat", {1, 0, 0}, 0, {1, 1, 1}, doll);
    SceneObject* shoe = Object("shoe", {-1, 0, 0}, 0, {1, 1, 1}, doll);
    Collider2D* hatBox = Box(hat, {1, 1});
    Collider2D* shoeDisc = Circle(shoe, 0.5f);
    SceneObject* far = Object("far", {50, 0, 0});
    Collider2D* farBox = Box(far, {1, 1});
    ASSERT_TRUE(Hits({1, 0}, hatBox));

    // One change and where it must show: `hitAt` is the new place and `missAt` a place that must
    // be empty. A null `collider` means the change adds its own, so only the number of hits is
    // checked.
    struct Step {
        const char* what;
        std::function<void()> change;
        Vector2 hitAt;
        Collider2D* collider;
        Vector2 missAt;
    };
    // The steps build on one another and cannot be reordered. The hat goes to (10, 0), the shoe
    // becomes its child at (10, 8), and the hat's box grows to y ± 4.5. A y scale of 3 on the doll
    // then takes the shoe to (10, 24) with radius 0.5 × 3 = 1.5, so x = 11.4 hits, and the box to
    // ± 13.5, short of 15. The bow at local y = -20 ends at -60, not at -20.
    const Step steps[] = {
        {"a child moved away", [&] { hat->GetTransform().SetLocalPosition({10, 0, 0}); }, {10, 0}, hatBox, {1, 0}},
        {"a grandchild moved away",
         [&] {
             shoe->GetTransform().SetParent(&hat->GetTransform(), false);
             shoe->GetTransform().SetLocalPosition({0, 8, 0});
         },
         {10, 8}, shoeDisc, {-1, 0}},
        {"a child grown", [&] { static_cast<BoxCollider2D*>(hatBox)->SetSize({1, 9}); }, {10, 4}, hatBox, {10, 5}},
        // The disc stays round: its radius grows by the larger scale, sideways too.
        {"the parent scaled unevenly",
         [&] { doll->GetTransform().SetLocalScale({1, 3, 1}); },
         {11.4f, 24}, shoeDisc, {10, 15}},
        {"a collider added", [&] { Circle(Object("bow", {0, -20, 0}, 0, {1, 1, 1}, hat), 1); }, {10, -60}, nullptr, {10, -20}},
    };
    for (const Step& step : steps) {
        doll->GetTransform().SetLocalRotation(step.collider == hatBox ? 0.0f : 360.0f);  // turned: stale
        EXPECT_TRUE(Hits({50, 0}, farBox)) << step.what;  // a query elsewhere leaves the doll stale
        step.change();
        std::vector<Collider2D*> at = Physics2D::OverlapPointAll(step.hitAt);
        if (step.collider)
            EXPECT_NE(std::find(at.begin(), at.end(), step.collider), at.end()) << step.what;
        else
            EXPECT_EQ(at.size(), 1u) << step.what;
        EXPECT_TRUE(Physics2D::OverlapPointAll(step.missAt).empty()) << step.what;
    }
}

TEST_F(Physics2DTest, ShapesTooSmallForBox2DOrFarAwayWork) {
    // Box2D's own polygon code aborts on corners this close; they must hit nothing instead.
    Collider2D* speck = Box(Object("speck"), {0.001f, 0.001f});
    Collider2D* sliver = Polygon(Object("sliver"), {{0, 0}, {1, 0}, {2, 0.000001f}});
    // Both probes lie on the shapes themselves, the speck's centre and a corner of the sliver, so
    // a miss shows that the shape was left out.
    EXPECT_FALSE(Hits({0, 0}, speck));
    EXPECT_FALSE(Hits({1, 0}, sliver));
    // Small shapes far from the origin keep their precision.
    Collider2D* far = Box(Object("far", {100000, -100000, 0}), {0.05f, 0.05f});
    // Floats near 100000 are 1/128 ≈ 0.0078 apart, so 100000.01 is stored as about 100000.0078,
    // within the half size of 0.025, and 100000.05 as about 100000.047, outside it.
    EXPECT_TRUE(Hits({100000.01f, -100000.01f}, far));
    EXPECT_FALSE(Hits({100000.05f, -100000}, far));
}

const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();
const std::vector<Vector2> TWO_CORNERS{{0, 0}, {1, 1}};
const std::vector<Vector2> ON_ONE_LINE{{0, 0}, {1, 1}, {2, 2}, {1, 1}};
const std::vector<Vector2> NO_CORNERS;
const std::vector<Vector2> NAN_CORNER{{0, 0}, {1, 0}, {NaN, 1}};
// A bow tie: its hull, the square, stands in for it.
const std::vector<Vector2> BOW_TIE{{0, 0}, {2, 2}, {2, 0}, {0, 2}};

struct BadValueCase {
    const char* name;
    Shape shape;
    const char* warning;  // after "<class> on object 'bad': "
    Vector2 probe;        // a point to query
    bool probeHits;       // whether a fallback shape still holds it
};

// clang-format off
const BadValueCase BAD_VALUE_CASES[] = {
    {"BoxNanSize", {Kind::Box, {NaN, 1}, {}},
     "size (nan, 1) or offset (0, 0) is not finite; it hits nothing", {}, false},
    {"BoxInfiniteOffset", {Kind::Box, {1, 1}, {Inf, 0}},
     "size (1, 1) or offset (inf, 0) is not finite; it hits nothing", {}, false},
    {"CircleNegativeRadius", {Kind::Circle, {-1, 0}, {}},
     "radius -1 is negative; it hits nothing", {}, false},
    {"CircleNanRadius", {Kind::Circle, {NaN, 0}, {}},
     "radius nan or offset (0, 0) is not finite; it hits nothing", {}, false},
    {"PolygonTwoCorners", {Kind::Polygon, {}, {}, &TWO_CORNERS},
     "the outline needs at least 3 corners off one line; it hits nothing", {0.5f, 0.5f}, false},
    {"PolygonOnOneLine", {Kind::Polygon, {}, {}, &ON_ONE_LINE},
     "the outline needs at least 3 corners off one line; it hits nothing", {1, 1}, false},
    {"PolygonNoCorners", {Kind::Polygon, {}, {}, &NO_CORNERS},
     "the outline needs at least 3 corners off one line; it hits nothing", {}, false},
    {"PolygonNanCorner", {Kind::Polygon, {}, {}, &NAN_CORNER},
     "a corner or the offset is not finite; it hits nothing", {0.2f, 0.1f}, false},
    {"PolygonCrossingItself", {Kind::Polygon, {}, {}, &BOW_TIE},
     "the outline crosses itself; its convex hull is used instead", {1, 1.8f}, true},
};
// clang-format on

class BadValueTest : public scene2d_test::Scene2dTest, public ::testing::WithParamInterface<BadValueCase> {};

// The whole list of warnings is compared, so a second warning or another text fails. Asking twice
// shows that the report is not repeated with each query. In PolygonCrossingItself the probe (1,
// 1.8) lies in the hull's square but above the crossing at (1, 1), outside both halves of the bow
// tie, so only the hull can give the hit.
TEST_P(BadValueTest, IsReportedOnceAndHandledSafely) {
    const BadValueCase& c = GetParam();
    LogCapture log;
    Collider2D* collider = Make(Object("bad"), c.shape);
    EXPECT_EQ(Hits(c.probe, collider), c.probeHits);
    EXPECT_EQ(Hits(c.probe, collider), c.probeHits);
    const char* kind = c.shape.kind == Kind::Box      ? "BoxCollider2D"
                       : c.shape.kind == Kind::Circle ? "CircleCollider2D"
                                                      : "PolygonCollider2D";
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{std::string(kind) + " on object 'bad': " + c.warning});
}

INSTANTIATE_TEST_SUITE_P(Colliders, BadValueTest, ::testing::ValuesIn(BAD_VALUE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DTest, ABadPlacementIsReportedAndRepairedValuesAreUsed) {
    LogCapture log;
    SceneObject* o = Object("lost", {NaN, 0, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "BoxCollider2D on object 'lost': the object's placement is not finite; it hits nothing"});
    o->GetTransform().SetPosition({0, 0, 0});
    EXPECT_TRUE(Hits({0, 0}, box));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(Physics2DTest, CopiesHitWhereTheyArePlacedAndTemplatesNever) {
    SceneObject* original = Object("hat", {-5, 0, 0});
    original->AddComponent<CircleCollider2D>()->SetRadius(1);
    // The position and rotation passed here replace the original's, so the two discs of radius 1
    // lie 10 apart and each probe reaches only one.
    SceneObject* copy = world.Instantiate(*original, {5, 0, 0}, 0);
    auto* copied = copy->GetComponent<CircleCollider2D>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->Radius(), 1);
    EXPECT_EQ(Physics2D::OverlapPointAll({5.5f, 0}), std::vector<Collider2D*>{copied});
    EXPECT_EQ(Physics2D::OverlapPointAll({-5.5f, 0}),
              std::vector<Collider2D*>{original->GetComponent<Collider2D>()});

    SceneObject* asset = world.CreateDormantObject("asset", nullptr, true);
    // Large enough to hold (20, 20) if it took part at the origin, while both hats are too far
    // from that point to answer.
    asset->AddComponent<BoxCollider2D>()->SetSize({100, 100});
    EXPECT_EQ(Physics2D::OverlapPointAll({20, 20}).size(), 0u);
}

// --- Agreement with a brute-force query -------------------------------------------------------
//
// Random boxes, circles and polygons under random parents are moved, turned, scaled, edited,
// reparented and switched off and on; after every round each probe point's hits are compared
// with a test of every collider by its own geometry, in the order the colliders were enabled.
// Points within a hair of an edge are left out: float rounding may put them either side.

const std::vector<Vector2> ARROW{{0, 0}, {2, 1}, {0, 2}, {0.7f, 1}};

// Local placement of `p` under `t`, through the whole parent chain.
Vector2 ToLocal(const Transform& t, Vector2 p) { return t.InverseTransformPoint({p.x, p.y, 0}).XY(); }

// Whether `p` (local units) lies in the outline, and its distance to the nearest edge.
bool InOutline(const std::vector<Vector2>& outline, Vector2 offset, Vector2 p, float& edgeDistance) {
    // Even-odd rule: a ray from `p` towards larger x flips the result at each edge it crosses. For
    // the L and (1.5, 0.5) it crosses the edge at x = 2 alone, so inside; for (1.5, 1.5) the edges
    // at that height lie at x = 1 and 0, to the left, so there is no flip and the point is
    // outside.
    bool inside = false;
    edgeDistance = std::numeric_limits<float>::max();
    // `j` trails `i` by one corner and starts at the last, so the closing edge is included.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        Vector2 a = outline[j] + offset, b = outline[i] + offset;
        // Using > for both ends puts a corner at the ray's height on the same side for both its
        // edges, and skips level edges, which also keeps b.y - a.y from being a zero divisor.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        Vector2 ab = b - a;
        // The clamp keeps the nearest point on the edge itself, not on the line through it.
        // Neighbouring corners must differ, or the edge's squared length in the divisor is zero.
        float t = std::clamp(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab), 0.0f, 1.0f);
        edgeDistance = std::min(edgeDistance, Vector2::Distance(p, a + ab * t));
    }
    return inside;
}

enum class Verdict { Miss, Hit, OnEdge };

// Works from the collider's current values and its transform alone, without Physics2D, so it can
// serve as a second opinion. The types are tried in turn, and what is neither box nor circle is
// taken for a polygon: a new collider type needs a branch before that.
Verdict BruteForce(const Collider2D* c, Vector2 point) {
    // In local units for boxes and polygons and in world units for circles, so for the first two
    // the band left out grows and shrinks with the scale.
    constexpr float EDGE = 2e-3f;
    const Transform& t = c->GetTransform();
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(c)) {
        Vector2 local = ToLocal(t, point) - box->Offset();
        Vector2 h = box->Size() / 2;
        float dx = std::abs(local.x) - h.x, dy = std::abs(local.y) - h.y;
        // Also true beside the prolonged line of an edge, away from the box, as with dx = 0.001
        // and dy = 5. That only leaves out a few more points.
        if (std::abs(dx) < EDGE || std::abs(dy) < EDGE) return Verdict::OnEdge;
        return dx < 0 && dy < 0 ? Verdict::Hit : Verdict::Miss;
    }
    if (const auto* circle = dynamic_cast<const CircleCollider2D*>(c)) {
        Vector3 center = t.TransformPoint({circle->Offset().x, circle->Offset().y, 0});
        // A step of one unit along each local axis, taken through the parent chain, measures the
        // scale in that direction; the larger one scales the radius and the disc stays round.
        // Subtracting the centre removes the translation.
        float alongX = (t.TransformPoint({circle->Offset().x + 1, circle->Offset().y, 0}) - center).Magnitude();
        float alongY = (t.TransformPoint({circle->Offset().x, circle->Offset().y + 1, 0}) - center).Magnitude();
        float d = Vector2::Distance(center.XY(), point) - circle->Radius() * std::max(alongX, alongY);
        if (std::abs(d) < EDGE) return Verdict::OnEdge;
        return d < 0 ? Verdict::Hit : Verdict::Miss;
    }
    const auto* polygon = dynamic_cast<const PolygonCollider2D*>(c);
    float edgeDistance = 0;
    bool inside = InOutline(polygon->Points(), polygon->Offset(), ToLocal(t, point), edgeDistance);
    if (edgeDistance < EDGE) return Verdict::OnEdge;
    return inside ? Verdict::Hit : Verdict::Miss;
}

struct AgreementCase {
    const char* name;
    unsigned seed;
    // In the hierarchy test this is the number of objects, of which about a quarter carry no
    // collider.
    int colliders;
    int rounds;
};

class QueryAgreementTest : public scene2d_test::Scene2dTest, public ::testing::WithParamInterface<AgreementCase> {};

TEST_P(QueryAgreementTest, MatchesBruteForceAfterRandomChanges) {
    const AgreementCase& param = GetParam();
    std::mt19937 random(param.seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto chance = [&](float p) { return uniform(0, 1) < p; };
    // About one scale in ten is mirrored; none comes near zero, since the brute-force test needs
    // the inverse transform.
    auto scale = [&] {
        float s = uniform(0.5f, 2);
        return chance(0.1f) ? -s : s;
    };

    std::vector<SceneObject*> parents;
    for (int i = 0; i < 6; ++i)
        parents.push_back(Object("parent", {uniform(-10, 10), uniform(-10, 10), 0}, uniform(0, 360)));
    // Enabled colliders in the order they were last enabled: the order of the results.
    std::vector<Collider2D*> enabled;
    // Stays complete whatever is disabled, so that a switched-off collider can still be picked,
    // changed and switched on again.
    std::vector<Collider2D*> all;
    for (int i = 0; i < param.colliders; ++i) {
        SceneObject* parent = chance(0.8f) ? parents[random() % parents.size()] : nullptr;
        SceneObject* o = Object("item", {uniform(-6, 6), uniform(-6, 6), 0}, uniform(0, 360),
                                {scale(), scale(), 1}, parent);
        Collider2D* c = nullptr;
        switch (i % 3) {
            case 0: c = Box(o, {uniform(0.2f, 3), uniform(0.2f, 3)}, {uniform(-1, 1), uniform(-1, 1)}); break;
            case 1: c = Circle(o, uniform(0.2f, 2), {uniform(-1, 1), uniform(-1, 1)}); break;
            default: c = Polygon(o, i % 2 ? L_SHAPE : ARROW, {uniform(-1, 1), uniform(-1, 1)});
        }
        enabled.push_back(c);
        all.push_back(c);
    }

    int hits = 0, compared = 0;
    for (int round = 0; round < param.rounds; ++round) {
        for (int k = 0; k < 6; ++k) {
            Transform& t = (chance(0.4f) ? parents[random() % parents.size()]
                                         : all[random() % all.size()]->GetSceneObject())->GetTransform();
            switch (random() % 5) {
                case 0: t.SetLocalPosition({uniform(-10, 10), uniform(-10, 10), 0}); break;
                case 1: t.SetLocalRotation(uniform(0, 360)); break;
                case 2: t.SetLocalScale({scale(), scale(), 1}); break;
                case 3: t.SetPosition(t.Position() + Vector3(uniform(-1, 1), uniform(-1, 1), 0)); break;
                default:
                    // Only objects with colliders change parent, and only to one of the six or to
                    // the root, so no cycle can arise and chains stay two deep.
                    if (!t.GetSceneObject()->GetComponent<Collider2D>()) break;
                    t.SetParent(chance(0.5f) ? &parents[random() % parents.size()]->GetTransform() : nullptr,
                                chance(0.5f));
            }
        }
        Collider2D* edited = all[random() % all.size()];
        if (auto* box = dynamic_cast<BoxCollider2D*>(edited))
            box->SetSize({uniform(0.2f, 3), uniform(0.2f, 3)});
        else if (auto* circle = dynamic_cast<CircleCollider2D*>(edited))
            circle->SetRadius(uniform(0.2f, 2));
        else
            edited->SetOffset({uniform(-1, 1), uniform(-1, 1)});
        Collider2D* toggled = all[random() % all.size()];
        toggled->SetEnabled(!toggled->Enabled());
        // Taken out in either case and appended only if now enabled, which puts a re-enabled
        // collider last, as the results must have it.
        std::erase(enabled, toggled);
        if (toggled->Enabled()) enabled.push_back(toggled);

        for (int probe = 0; probe < 40; ++probe) {
            // Half the probes near a collider, so that there is something to hit.
            Vector2 point = probe % 2 ? Vector2(uniform(-20, 20), uniform(-20, 20))
                                      : all[random() % all.size()]->GetTransform().Position().XY() +
                                            Vector2(uniform(-1.5f, 1.5f), uniform(-1.5f, 1.5f));
            std::vector<Collider2D*> expected;
            bool onEdge = false;
            for (Collider2D* c : enabled) {
                Verdict v = BruteForce(c, point);
                onEdge |= v == Verdict::OnEdge;
                if (v == Verdict::Hit) expected.push_back(c);
            }
            if (onEdge) continue;
            // Not sorted, so the order of the results is under test as well.
            ASSERT_EQ(Physics2D::OverlapPointAll(point), expected)
                << "round " << round << ", point (" << point.x << ", " << point.y << ")";
            hits += static_cast<int>(expected.size());
            ++compared;
        }
    }
    // Enough points compared, and enough of them hits, for the agreement to mean something.
    EXPECT_GT(compared, param.rounds * 20);
    EXPECT_GT(hits, param.rounds * 3);
}

class HierarchyAgreementTest : public scene2d_test::Scene2dTest,
                               public ::testing::WithParamInterface<AgreementCase> {};

// Deep hierarchies with colliders on parents as well, changed between single queries: moves,
// turns, uneven and mirrored scales of any object, new parents (kept placement or not),
// deactivation, destruction (at once out of the queries, then freed). A query refreshes only the
// changed subtrees near its point, so the others stay stale across many queries; every query's
// hits must still be exactly the colliders a test of every one finds.
TEST_P(HierarchyAgreementTest, MatchesBruteForceThroughHierarchyChanges) {
    const AgreementCase& param = GetParam();
    std::mt19937 random(param.seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto chance = [&](float p) { return uniform(0, 1) < p; };
    auto scale = [&] {
        float s = uniform(0.3f, 2.5f);
        return chance(0.1f) ? -s : s;
    };
    auto pick = [&](auto& list) { return list[random() % list.size()]; };

    std::vector<SceneObject*> objects;
    std::vector<Collider2D*> colliders;
    for (int i = 0; i < param.colliders; ++i) {
        // Each object under an earlier one, or at the root, so chains grow several deep.
        SceneObject* parent = !objects.empty() && chance(0.7f) ? pick(objects) : nullptr;
        SceneObject* o = Object("o", {uniform(-4, 4), uniform(-4, 4), 0}, uniform(0, 360), {scale(), scale(), 1}, parent);
        objects.push_back(o);
        if (chance(0.25f)) continue;  // a plain parent
        switch (i % 3) {
            case 0: colliders.push_back(Box(o, {uniform(0.3f, 3), uniform(0.3f, 3)}, {uniform(-1, 1), uniform(-1, 1)})); break;
            case 1: colliders.push_back(Circle(o, uniform(0.3f, 2), {uniform(-1, 1), uniform(-1, 1)})); break;
            default: colliders.push_back(Polygon(o, chance(0.5f) ? L_SHAPE : ARROW, {uniform(-1, 1), uniform(-1, 1)}));
        }
    }

    // The object the latest change picked, or null after a destruction, so that probes can be
    // aimed below it without touching a destroyed object.
    SceneObject* lastChanged = nullptr;
    auto change = [&] {
        SceneObject* o = pick(objects);
        Transform& t = o->GetTransform();
        lastChanged = o;
        switch (random() % 9) {
            case 0: t.SetLocalPosition({uniform(-8, 8), uniform(-8, 8), 0}); break;
            case 1:
            case 2: t.SetLocalRotation(uniform(0, 360)); break;
            case 3: t.SetLocalScale({scale(), scale(), 1}); break;
            case 4: t.SetPosition(t.Position() + Vector3(uniform(-2, 2), uniform(-2, 2), 0)); break;
            case 5: t.SetParent(chance(0.2f) ? nullptr : &pick(objects)->GetTransform(), chance(0.5f)); break;
            case 6: o->SetActive(!o->ActiveSelf()); break;
            case 7: {
                Collider2D* c = pick(colliders);
                c->SetEnabled(!c->Enabled());
                break;
            }
            default:
                if (objects.size() < 8 || colliders.size() < 6 || !chance(0.3f)) break;
                world.Destroy(o);
                lastChanged = nullptr;
                // The whole subtree has to leave both lists now: the next Step frees it, and later
                // picks would follow dangling pointers. `t` can still be read here because
                // destruction waits for that step.
                std::erase_if(objects, [&](SceneObject* x) { return x->GetTransform().IsChildOf(&t); });
                std::erase_if(colliders, [&](Collider2D* c) { return c->GetTransform().IsChildOf(&t); });
        }
    };

    int hits = 0, compared = 0, withStale = 0;
    for (int round = 0; round < param.rounds; ++round) {
        for (int k = 0; k < 4; ++k) change();
        if (chance(0.2f)) world.Step(0.016);  // the destroyed are freed
        for (int probe = 0; probe < 30; ++probe) {
            // Changes fall between single queries as well, so a query meets subtrees that earlier
            // ones had no reason to refresh.
            if (chance(0.3f)) change();
            // Points anywhere, near a collider that takes part, and near one below what changed
            // last, whose old box and whose stale ancestors' bounds may both be elsewhere.
            std::vector<Collider2D*> taking, changed;
            for (Collider2D* c : colliders) {
                if (!c->Enabled() || !c->GetSceneObject()->ActiveInHierarchy()) continue;
                taking.push_back(c);
                if (lastChanged && c->GetTransform().IsChildOf(&lastChanged->GetTransform())) changed.push_back(c);
            }
            // Probes go by thirds: 0 anywhere, 1 near a collider taking part, 2 near one below the
            // last change, falling back to those taking part when there is none.
            const std::vector<Collider2D*>& near = probe % 3 == 2 && !changed.empty() ? changed : taking;
            Vector2 point = probe % 3 == 0 || near.empty()
                                ? Vector2(uniform(-25, 25), uniform(-25, 25))
                                : pick(near)->GetTransform().Position().XY() +
                                      Vector2(uniform(-1.5f, 1.5f), uniform(-1.5f, 1.5f));
            std::vector<Collider2D*> expected;
            bool onEdge = false;
            for (Collider2D* c : colliders) {
                if (!c->Enabled() || !c->GetSceneObject()->ActiveInHierarchy()) continue;
                Verdict v = BruteForce(c, point);
                onEdge |= v == Verdict::OnEdge;
                if (v == Verdict::Hit) expected.push_back(c);
            }
            if (onEdge) continue;
            // Read before the query, which may refresh subtrees and lower the count. The
            // comparison adds 1 or 0.
            withStale += detail::PhysicsScene::Get().StaleSubtreeCount() != 0;
            std::vector<Collider2D*> found = Physics2D::OverlapPointAll(point);
            // Sorted, unlike in the test above: `colliders` stays in creation order while
            // switching off and on changes the order of the results, so only the set is compared.
            std::sort(found.begin(), found.end());
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(found, expected) << "round " << round << ", point (" << point.x << ", " << point.y << ")";
            hits += static_cast<int>(expected.size());
            ++compared;
        }
    }
    EXPECT_GT(compared, param.rounds * 15);
    EXPECT_GT(hits, param.rounds * 3);
    EXPECT_GT(withStale, compared / 4) << "queries should often meet subtrees left stale by the ones before";
}

const AgreementCase HIERARCHY_CASES[] = {
    {"Small", 4, 20, 60},
    {"Crowded", 5, 60, 50},
    {"OtherSeed", 6, 35, 60},
};

INSTANTIATE_TEST_SUITE_P(Seeds, HierarchyAgreementTest, ::testing::ValuesIn(HIERARCHY_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Crowded makes 40 × 40 = 1,600 probes, of which more than 800 must be compared and more than 120
// hits found.
const AgreementCase AGREEMENT_CASES[] = {
    {"FewColliders", 1, 9, 60},
    {"Crowded", 2, 60, 40},
    {"OtherSeed", 3, 30, 50},
};

INSTANTIATE_TEST_SUITE_P(Seeds, QueryAgreementTest, ::testing::ValuesIn(AGREEMENT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
