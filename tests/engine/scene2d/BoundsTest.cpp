/*
 * Checks that a box grows to take in points and other boxes, and which points count as inside it.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"

using engine::Bounds;
using engine::Vector3;

namespace {

TEST(BoundsTest, EncapsulateGrowsJustEnough) {
    // An empty size makes the box a single point, so the minimum stays at x = 1 when the point at
    // x = 3 is added.
    Bounds b({1, 1, 0}, {});
    b.Encapsulate(Vector3{3, -1, 0});
    b.Encapsulate(Vector3{2, 0, 0});  // already inside: no change
    EXPECT_EQ(b.Min(), Vector3(1, -1, 0));
    EXPECT_EQ(b.Max(), Vector3(3, 1, 0));
    EXPECT_EQ(b.center, Vector3(2, 0, 0));
    EXPECT_EQ(b.Size(), Vector3(2, 2, 0));

    b.Encapsulate(Bounds::FromMinMax({-4, 0, -1}, {0, 5, 1}));
    EXPECT_EQ(b.Min(), Vector3(-4, -1, -1));
    EXPECT_EQ(b.Max(), Vector3(3, 5, 1));
}

TEST(BoundsTest, ContainsIncludesTheFacesAndChecksDepth) {
    // The box has no depth, so only z = 0 is inside; the last case fails by z alone.
    Bounds b = Bounds::FromMinMax({0, 0, 0}, {2, 1, 0});
    struct Case {
        Vector3 p;
        bool inside;
    } cases[] = {{{1, 0.5f, 0}, true},      {{0, 0, 0}, true},       {{2, 1, 0}, true},
                 {{2.01f, 0.5f, 0}, false}, {{1, -0.01f, 0}, false}, {{1, 0.5f, 0.5f}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(b.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y << ", " << c.p.z;
}

}  // namespace
