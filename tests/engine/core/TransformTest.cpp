#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/World.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(TransformTest, WorldPlacementFollowsTheParentChain) {
    World world;
    SceneObject* parent = world.CreateObject("parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetLocalRotation(90);
    parent->GetTransform().SetLocalScale({2, 2, 1});
    SceneObject* child = world.CreateObject("child", parent);
    child->GetTransform().SetLocalPosition({1, 0, 0});
    ExpectNear(child->GetTransform().Position(), {10, 2, 0});
    EXPECT_FLOAT_EQ(child->GetTransform().Rotation(), 90);
    child->GetTransform().SetPosition({10, 4, 0});
    ExpectNear(child->GetTransform().LocalPosition(), {2, 0, 0});
    ExpectNear(child->GetTransform().InverseTransformPoint({10, 4, 0}), {0, 0, 0});
}

TEST(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
    World world;
    SceneObject* a = world.CreateObject("a");
    a->GetTransform().SetPosition({5, 5, 0});
    a->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    SceneObject* item = world.CreateObject("item");
    item->GetTransform().SetPosition({6, 7, 0});

    item->GetTransform().SetParent(&a->GetTransform(), true);
    ExpectNear(item->GetTransform().Position(), {6, 7, 0});
    ExpectNear(item->GetTransform().LocalPosition(), {2, 4, 0});
    ExpectNear(item->GetTransform().LocalScale(), {2, 2, 1});
    EXPECT_EQ(world.RootObjects().size(), 1u);

    item->GetTransform().SetParent(nullptr, false);
    ExpectNear(item->GetTransform().Position(), {2, 4, 0});
    EXPECT_EQ(world.RootObjects().size(), 2u);
}

TEST(TransformTest, SiblingOrderFindAndCycles) {
    World world;
    SceneObject* root = world.CreateObject("root");
    SceneObject* a = world.CreateObject("a", root);
    SceneObject* b = world.CreateObject("b", root);
    world.CreateObject("c", b);
    b->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(root->GetTransform().GetChild(0)->GetSceneObject(), b);
    EXPECT_EQ(a->GetTransform().GetSiblingIndex(), 1);
    EXPECT_NE(root->GetTransform().Find("b/c"), nullptr);
    EXPECT_EQ(root->GetTransform().Find("a/c"), nullptr);
    root->GetTransform().SetParent(&b->GetTransform());  // would be a cycle: refused
    EXPECT_EQ(root->Parent(), nullptr);
}

TEST(TransformTest, ReparentingUnderAnInactiveParentDeactivatesInHierarchy) {
    World world;
    SceneObject* off = world.CreateObject("off");
    off->SetActive(false);
    SceneObject* item = world.CreateObject("item");
    item->GetTransform().SetParent(&off->GetTransform());
    EXPECT_TRUE(item->ActiveSelf());
    EXPECT_FALSE(item->ActiveInHierarchy());
}

// Each way of changing a placement lists the transform once, only while something is watched.
TEST(TransformTest, ChangesAreListedOnceWhileSomethingWatches) {
    World world;
    SceneObject* a = world.CreateObject("a");
    SceneObject* b = world.CreateObject("b");
    Transform& t = a->GetTransform();
    auto listed = [] { return Transform::ListedAsChanged(); };

    t.SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(listed().empty()) << "nothing watches yet";

    b->GetTransform().Watch();
    const std::function<void()> changes[] = {
        [&] { t.SetLocalPosition({2, 0, 0}); },
        [&] { t.SetLocalRotation(30); },
        [&] { t.SetLocalScale({2, 2, 1}); },
        [&] { t.SetPosition({0, 3, 0}); },
        [&] { t.SetRotation(10); },
        [&] { t.SetParent(&b->GetTransform()); },
        [&] { t.SetParent(nullptr, false); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        changes[i]();
        EXPECT_EQ(listed(), std::vector<Transform*>{&t}) << "change " << i;
        EXPECT_TRUE(t.IsListedAsChanged());
        Transform::ClearChangedList();
        EXPECT_FALSE(t.IsListedAsChanged());
    }

    // A destroyed transform leaves the list; the last Unwatch empties it.
    SceneObject* doomed = world.CreateObject("doomed");
    doomed->GetTransform().SetLocalRotation(5);
    t.SetLocalRotation(6);
    world.Destroy(doomed);
    world.Step(0.016);
    EXPECT_EQ(listed(), std::vector<Transform*>{&t});
    b->GetTransform().Unwatch();
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(t.IsListedAsChanged());
}

}  // namespace
