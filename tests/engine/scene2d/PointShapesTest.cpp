// The web build's point query (PointShapes) must hit exactly the points Box2D's TestPoint hits,
// the edges included, for the shapes the colliders hand it.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene2d/internal/PointShapes.h"

using engine::Vector2;
using engine::detail::PointShapes;

namespace {

// A non-empty hull selects a polygon, and center and radius are then ignored; an empty one selects
// the circle. Hull corners and center are relative to origin.
struct ShapeCase {
    const char* name;
    Vector2 origin;
    std::vector<Vector2> hull;  // anticlockwise; empty for a circle
    Vector2 center;
    float radius = 0;
};

// The far shapes test rounding: near 1000 neighbouring floats are about 0.00006 apart, so sums
// with the origin lose digits that the shapes around zero keep.
const std::vector<ShapeCase> SHAPES = {
    {"unit square", {0, 0}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {}, 0},
    {"square far from the origin", {1000, -500}, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, {}, 0},
    {"thin triangle", {0, 0}, {{0, 0}, {4, 0}, {0, 0.25f}}, {}, 0},
    {"turned box", {2, 3}, {{0, -1}, {1, 0}, {0, 1}, {-1, 0}}, {}, 0},
    {"octagon", {0, 0}, {{1, 0}, {0.7f, 0.7f}, {0, 1}, {-0.7f, 0.7f}, {-1, 0}, {-0.7f, -0.7f}, {0, -1}, {0.7f, -0.7f}}, {}, 0},
    {"circle", {0, 0}, {}, {0, 0}, 1},
    {"offset circle far away", {-300, 40}, {}, {2, -1}, 0.5f},
};

// Inside, outside, on edges and corners, and just beyond them.
std::vector<Vector2> ProbePoints(const ShapeCase& c) {
    std::vector<Vector2> points;
    // Both steps are exact in binary, so the loops reach their end values and give 25 × 25 points,
    // some exactly on edges such as x = 1 of the unit square. The range runs to 4.5 to pass the
    // thin triangle's tip at 4.
    for (float x = -1.5f; x <= 4.5f; x += 0.25f)
        for (float y = -1.5f; y <= 1.5f; y += 0.125f) points.push_back({c.origin.x + x, c.origin.y + y});
    for (Vector2 corner : c.hull) {
        points.push_back({c.origin.x + corner.x, c.origin.y + corner.y});
        // Scaling pushes a corner away from the local origin: (1, 1) becomes (1.001, 1.001), just
        // outside the unit square, while a corner at (0, 0) stays put.
        points.push_back({c.origin.x + corner.x * 1.001f, c.origin.y + corner.y * 1.001f});
    }
    return points;
}

bool Box2dHits(const ShapeCase& c, Vector2 p) {
    b2Transform xf;
    xf.Set({c.origin.x, c.origin.y}, 0);
    if (c.hull.empty()) {
        b2CircleShape circle;
        circle.m_p.Set(c.center.x, c.center.y);
        circle.m_radius = c.radius;
        return circle.TestPoint(xf, {p.x, p.y});
    }
    std::vector<b2Vec2> corners;
    for (Vector2 v : c.hull) corners.push_back({v.x, v.y});
    b2PolygonShape polygon;
    polygon.Set(corners.data(), static_cast<int>(corners.size()));
    return polygon.TestPoint(xf, {p.x, p.y});
}

TEST(PointShapesTest, HitsTheSamePointsAsBox2d) {
    for (const ShapeCase& c : SHAPES) {
        PointShapes shapes;
        shapes.SetOrigin(c.origin);
        if (c.hull.empty())
            shapes.AddCircle(c.center, c.radius);
        else
            shapes.AddConvex(c.hull);
        int hits = 0;
        for (Vector2 p : ProbePoints(c)) {
            bool expected = Box2dHits(c, p);
            // Counts Box2D's hits, so a case where both sides miss at every probe can't pass
            // unnoticed.
            hits += expected;
            EXPECT_EQ(shapes.Contains(p), expected) << c.name << " at (" << p.x << ", " << p.y << ")";
        }
        EXPECT_GT(hits, 0) << c.name << ": the probes must reach inside";
    }
}

TEST(PointShapesTest, ClearedOrMovedShapesFollow) {
    PointShapes shapes;
    const std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    shapes.AddConvex(square);
    shapes.AddCircle({5, 0}, 1);
    EXPECT_EQ(shapes.PieceCount(), 2);
    EXPECT_TRUE(shapes.Contains({0.5f, 0.5f}));
    EXPECT_TRUE(shapes.Contains({5.5f, 0}));
    EXPECT_FALSE(shapes.Contains({3, 0.5f})) << "between the pieces, inside their joint bounds";

    // Pieces added earlier move with the origin: (0.5, 0.5) is now (-9.5, 0.5) relative to it,
    // outside both.
    shapes.SetOrigin({10, 0});
    EXPECT_FALSE(shapes.Contains({0.5f, 0.5f}));
    EXPECT_TRUE(shapes.Contains({10.5f, 0.5f}));

    shapes.Clear();
    EXPECT_EQ(shapes.PieceCount(), 0);
    EXPECT_FALSE(shapes.Contains({10.5f, 0.5f}));
}

// The point (0, 0) lies on the line and at both circle centres, so a piece kept by mistake could
// show up as a hit.
TEST(PointShapesTest, RefusesDegeneratePieces) {
    PointShapes shapes;
    const std::vector<Vector2> line{{0, 0}, {1, 0}};
    shapes.AddConvex(line);
    shapes.AddCircle({0, 0}, 0);
    shapes.AddCircle({0, 0}, -1);
    EXPECT_EQ(shapes.PieceCount(), 0);
    EXPECT_FALSE(shapes.Contains({0, 0}));
}

}  // namespace
