/*
 * Checks that each position setter changes the components it names and leaves the others alone, in
 * world space and in local space. A table pairs each setter with the position expected afterwards,
 * and the child is put back to its starting place before every case.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "shell/runtime/TransformXts.h"

using engine::Transform;
using engine::Vector3;
using shell::TransformXts;

namespace {

// A child under a moved and scaled parent, so world and local positions differ.
class TransformXtsTest : public ::testing::Test {
protected:
    // With the parent at (10, 20, 30) and scale 2, local (1, 2, 3) lands at world (12, 24, 36). No
    // component is equal in both spaces, so a setter that mixed them up would fail.
    void SetUp() override {
        engine::SceneObject* parent = world.CreateObject("Parent");
        parent->GetTransform().SetPosition({10, 20, 30});
        parent->GetTransform().SetLocalScale({2, 2, 2});
        child = &world.CreateObject("Child", parent)->GetTransform();
        child->SetLocalPosition({1, 2, 3});
    }
    engine::World world;
    Transform* child = nullptr;
};

// Compares with a tolerance, since world positions pass through float arithmetic with the parent's
// scale. The name tells which table row failed.
void ExpectNear(Vector3 actual, Vector3 expected, const char* name) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << name;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << name;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << name;
}

TEST_F(TransformXtsTest, WorldSettersReplaceOnlyTheirComponents) {
    struct Case {
        const char* name;
        std::function<void(Transform&)> set;
        Vector3 world;
    };
    // Before: world (12, 24, 36).
    const Case cases[] = {
        {"SetX", [](Transform& t) { TransformXts::SetX(t, -5); }, {-5, 24, 36}},
        {"SetY", [](Transform& t) { TransformXts::SetY(t, -5); }, {12, -5, 36}},
        {"SetZ", [](Transform& t) { TransformXts::SetZ(t, -5); }, {12, 24, -5}},
        {"SetXY", [](Transform& t) { TransformXts::SetXY(t, -5, -6); }, {-5, -6, 36}},
        {"SetXY(vector)",
         [](Transform& t) { TransformXts::SetXY(t, engine::Vector2(-5, -6)); },
         {-5, -6, 36}},
    };
    for (const Case& c : cases) {
        // The cases share one child, so without this reset a component set by one case would leak
        // into the next.
        child->SetLocalPosition({1, 2, 3});
        ExpectNear(child->Position(), {12, 24, 36}, "before");
        // SetX to -5, for example, needs a local x of (-5 - 10) / 2 = -7.5, while world y and z
        // must stay 24 and 36.
        c.set(*child);
        ExpectNear(child->Position(), c.world, c.name);
    }
}

TEST_F(TransformXtsTest, LocalSettersReplaceOnlyTheirComponents) {
    struct Case {
        const char* name;
        std::function<void(Transform&)> set;
        Vector3 local;
    };
    const Case cases[] = {
        {"SetLocalX", [](Transform& t) { TransformXts::SetLocalX(t, 7); }, {7, 2, 3}},
        {"SetLocalY", [](Transform& t) { TransformXts::SetLocalY(t, 7); }, {1, 7, 3}},
        {"SetLocalZ", [](Transform& t) { TransformXts::SetLocalZ(t, 7); }, {1, 2, 7}},
        {"SetLocalXY", [](Transform& t) { TransformXts::SetLocalXY(t, 7, 8); }, {7, 8, 3}},
        {"SetLocalXY(vector)",
         [](Transform& t) { TransformXts::SetLocalXY(t, engine::Vector2(7, 8)); },
         {7, 8, 3}},
    };
    for (const Case& c : cases) {
        child->SetLocalPosition({1, 2, 3});
        c.set(*child);
        // The local value is checked as given, untouched by the parent: SetLocalX with 7 reads
        // back as 7, although world x becomes 10 + 2 * 7 = 24.
        ExpectNear(child->LocalPosition(), c.local, c.name);
        // The parent's placement applies on top: world = parent + 2 * local.
        ExpectNear(child->Position(), Vector3(10, 20, 30) + c.local * 2.0f, c.name);
    }
}

}  // namespace
