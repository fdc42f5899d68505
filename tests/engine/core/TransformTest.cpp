/*
 * Checks how transforms combine along the parent chain, what reparenting keeps, and when changes
 * are reported to listeners. Each test builds a small tree in its own World and compares local and
 * world values worked out by hand. The last two tests listen to static events shared by all
 * transforms. They remove their listener at the end, because it writes to local variables of the
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/World.h"

using namespace engine;

namespace {

// Allows 1e-4 on each axis, since turning a point in floating point need not give exact zeros.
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
    // Scale comes first, then rotation, then position: (1, 0) doubled is (2, 0), turned by 90
    // degrees is (0, 2), and moved by (10, 0) is (10, 2).
    ExpectNear(child->GetTransform().Position(), {10, 2, 0});
    EXPECT_FLOAT_EQ(child->GetTransform().Rotation(), 90);
    child->GetTransform().SetPosition({10, 4, 0});
    // The same way back: (10, 4) less (10, 0) is (0, 4), turned back is (4, 0), halved is (2, 0).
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
    // The world offset (1, 2) divided by the parent's scale 0.5 gives (2, 4). The scale becomes 1
    // / 0.5 = 2, so the item keeps its size in the world.
    ExpectNear(item->GetTransform().LocalPosition(), {2, 4, 0});
    ExpectNear(item->GetTransform().LocalScale(), {2, 2, 1});
    EXPECT_EQ(world.RootObjects().size(), 1u);

    // With false the local values stay as they are, so the local (2, 4) is now the world position
    // and the item moves.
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
    // Puts b ahead of a, which moves a from index 0 to 1.
    b->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(root->GetTransform().GetChild(0)->GetSceneObject(), b);
    EXPECT_EQ(a->GetTransform().GetSiblingIndex(), 1);
    // Find follows a path of child names split by slashes; c is under b, so the path through a
    // finds nothing.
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
    // The object's own flag is left alone; only the state that takes the parents into account
    // turns off.
    EXPECT_TRUE(item->ActiveSelf());
    EXPECT_FALSE(item->ActiveInHierarchy());
}

// Every way of changing a placement is reported at once, after the change, for a transform with
// a watch on it or below it, and for no other.
TEST(TransformTest, ChangesAreReportedWhileWatchedInTheSubtree) {
    World world;
    SceneObject* a = world.CreateObject("a");
    SceneObject* b = world.CreateObject("b");
    SceneObject* child = world.CreateObject("child", a);
    Transform& t = a->GetTransform();
    std::vector<std::pair<Transform*, Vector3>> heard;
    ListenerId id = Transform::PlacementChanged().AddListener(
        [&](Transform& changed) { heard.emplace_back(&changed, changed.Position()); });

    t.SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(heard.empty()) << "nothing watches yet";

    // A watch on the child also counts for its parent, because moving the parent moves the child.
    // The separate root b is not affected.
    child->GetTransform().Watch();
    EXPECT_TRUE(t.WatchedInSubtree());
    EXPECT_FALSE(b->GetTransform().WatchedInSubtree());
    // The order matters: the last two entries hang a under b and then free it again, so a is a
    // root afterwards.
    const std::function<void()> changes[] = {
        [&] { t.SetLocalPosition({2, 0, 0}); },
        [&] { t.SetLocalRotation(30); },
        [&] { t.SetLocalScale({2, 2, 1}); },
        [&] { t.SetPosition({0, 3, 0}); },
        [&] { t.SetRotation(10); },
        [&] { t.SetParent(&b->GetTransform(), false); },
        [&] { t.SetParent(nullptr, false); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        heard.clear();
        changes[i]();
        // One change gives one report, naming the transform that was set. The child moves with it
        // but gets no report of its own.
        ASSERT_EQ(heard.size(), 1u) << "change " << i;
        EXPECT_EQ(heard[0].first, &t);
        EXPECT_EQ(heard[0].second, t.Position()) << "reported after the change";
    }
    heard.clear();
    b->GetTransform().SetLocalPosition({5, 0, 0});
    EXPECT_TRUE(heard.empty()) << "b holds no watch";

    // The watches below move with a new parent: b hears of its changes, a no longer.
    child->GetTransform().SetParent(&b->GetTransform());
    EXPECT_FALSE(t.WatchedInSubtree());
    EXPECT_TRUE(b->GetTransform().WatchedInSubtree());
    // Drops whatever the reparenting itself reported.
    heard.clear();
    t.SetLocalRotation(45);
    b->GetTransform().SetLocalRotation(45);
    EXPECT_EQ(heard.size(), 1u);
    // The check above doesn't stop the test when it fails, so an empty list must be handled before
    // reading its first entry.
    EXPECT_EQ(heard.empty() ? nullptr : heard[0].first, &b->GetTransform());

    child->GetTransform().Unwatch();
    child->GetTransform().Unwatch();  // one too many is ignored
    EXPECT_FALSE(b->GetTransform().WatchedInSubtree());
    heard.clear();
    b->GetTransform().SetLocalRotation(50);
    EXPECT_TRUE(heard.empty());
    Transform::PlacementChanged().RemoveListener(id);
}

// The one who watches hears of a watched transform's end while its mark is still readable.
TEST(TransformTest, AWatchedTransformsDestructionIsReported) {
    World world;
    SceneObject* watched = world.CreateObject("watched");
    SceneObject* other = world.CreateObject("other");
    watched->GetTransform().Watch();
    // Different marks tell the two apart: a list of just 7 shows that the unwatched transform went
    // without a report.
    watched->GetTransform().SetWatchMark(7);
    other->GetTransform().SetWatchMark(3);
    std::vector<std::uint32_t> marks;
    ListenerId id = Transform::WatchedDestroyed().AddListener([&](Transform& t) {
        marks.push_back(t.WatchMark());
        // The watch is still counted during the callback, so the listener can read both count and
        // mark.
        EXPECT_EQ(t.WatchCount(), 1);
    });
    world.Destroy(other);
    world.Destroy(watched);
    world.Step(0.016);
    EXPECT_EQ(marks, std::vector<std::uint32_t>{7});
    Transform::WatchedDestroyed().RemoveListener(id);
}

}  // namespace
