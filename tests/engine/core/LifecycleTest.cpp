/*
 * Pins down the order in which a world calls its components' hooks, from waking to destruction,
 * and what happens when objects change in the middle of a frame. Probe adds each call as
 * "label:Hook" to a shared list, and the tests compare that list after every step of interest.
 * Waking, enabling and disabling act at once, Start and the updates run inside Step, and
 * destruction waits for the end of the frame. The last test deals with the worlds themselves and
 * which of them is current.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Probe.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

using engine::SceneObject;
using engine::World;
using test::Events;
using test::Probe;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    // The list is shared by the whole process, so entries from an earlier test are dropped.
    void SetUp() override { Events().clear(); }
    // A probe whose label is set before it wakes: built on a dormant object.
    Probe* MakeProbe(const std::string& label, SceneObject* parent = nullptr) {
        // On a live object the component would wake as it is added, and its Awake entry would lack
        // the label.
        SceneObject* o = world.CreateDormantObject(label, parent, false);
        auto* p = o->AddComponent<Probe>();
        p->label = label;
        world.Wake(*o);
        return p;
    }
    // Returns the entries and leaves the list empty, so each check sees only what happened since
    // the one before.
    std::vector<std::string> Take() { return std::exchange(Events(), {}); }
    World world;
};

using Seq = std::vector<std::string>;

TEST_F(LifecycleTest, NotificationOrderOverTwoFramesAndDestruction) {
    Probe* p = MakeProbe("a");
    EXPECT_EQ(Take(), (Seq{"a:Awake", "a:OnEnable"}));
    world.Step(0.016);
    EXPECT_EQ(Take(), (Seq{"a:Start", "a:Update", "a:LateUpdate"}));
    world.Step(0.016);
    EXPECT_EQ(Take(), (Seq{"a:Update", "a:LateUpdate"}));
    world.Destroy(p->GetSceneObject());
    EXPECT_EQ(Take(), Seq{});  // deferred
    // The object is already marked as destroyed, so this frame brings no Update, only the closing
    // pair.
    world.Step(0.016);
    EXPECT_EQ(Take(), (Seq{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButNeitherStartsNorUpdatesUntilEnabled) {
    SceneObject* o = world.CreateDormantObject("o", nullptr, false);
    auto* p = o->AddComponent<Probe>();
    p->label = "d";
    // Disabled before waking, so Awake runs but OnEnable does not. Start is held back too, and
    // comes in the first frame after enabling.
    p->SetEnabled(false);
    world.Wake(*o);
    world.Step(0.016);
    EXPECT_EQ(Take(), (Seq{"d:Awake"}));
    p->SetEnabled(true);
    world.Step(0.016);
    EXPECT_EQ(Take(), (Seq{"d:OnEnable", "d:Start", "d:Update", "d:LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
    Probe* parent = MakeProbe("parent");
    Probe* child = MakeProbe("child", parent->GetSceneObject());
    world.Step(0.016);
    Take();
    parent->GetSceneObject()->SetActive(false);
    // The child keeps its own active flag and is off only through its parent, which is why
    // switching the parent back on is enough to enable it again.
    EXPECT_FALSE(child->GetSceneObject()->ActiveInHierarchy());
    EXPECT_TRUE(child->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Take(), (Seq{"parent:OnDisable", "child:OnDisable"}));
    world.Step(0.016);
    EXPECT_EQ(Take(), Seq{});
    parent->GetSceneObject()->SetActive(true);
    // No second Awake or Start follows, as the components went through both already.
    EXPECT_EQ(Take(), (Seq{"parent:OnEnable", "child:OnEnable"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesWhenActivated) {
    SceneObject* o = world.CreateDormantObject("o", nullptr, false);
    // An inactive object holds back even Awake, unlike a disabled component. All the hooks then
    // arrive in their usual order once it is activated.
    o->SetActive(false);
    auto* p = o->AddComponent<Probe>();
    p->label = "late";
    world.Wake(*o);
    world.Step(0.016);
    EXPECT_EQ(Take(), Seq{});
    o->SetActive(true);
    world.Step(0.016);
    EXPECT_EQ(Take(), (Seq{"late:Awake", "late:OnEnable", "late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedDuringUpdateGetsNoFurtherCallsThatFrame) {
    Probe* killer = MakeProbe("killer");
    Probe* victim = MakeProbe("victim");
    world.Step(0.016);
    Take();
    // Needed because the victim is gone after the next frame and its raw pointer must not be used
    // again.
    engine::Handle<Probe> victimHandle(victim);
    killer->onUpdate = [&](Probe&) { world.Destroy(victim); };
    world.Step(0.016);
    // The victim comes after the killer in the update list: it must not update nor late-update.
    EXPECT_EQ(Take(), (Seq{"killer:Update", "killer:LateUpdate", "victim:OnDisable", "victim:OnDestroy"}));
    EXPECT_TRUE(victimHandle == nullptr);
    // The callback still refers to the destroyed victim, so it is taken off before another frame
    // runs.
    killer->onUpdate = nullptr;
    world.Step(0.016);
    EXPECT_EQ(Take(), (Seq{"killer:Update", "killer:LateUpdate"}));
}

TEST_F(LifecycleTest, CreatedDuringUpdateWakesAtOnceAndStartsNextFrame) {
    Probe* maker = MakeProbe("maker");
    world.Step(0.016);
    Take();
    maker->onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        MakeProbe("made");
    };
    world.Step(0.016);
    // The new probe wakes within the call that makes it, between the maker's two hooks, but sits
    // out the rest of this frame. In the next one its Start comes before any Update, even that of
    // the older maker.
    EXPECT_EQ(Take(), (Seq{"maker:Update", "made:Awake", "made:OnEnable", "maker:LateUpdate"}));
    world.Step(0.016);
    EXPECT_EQ(Take(), (Seq{"made:Start", "maker:Update", "made:Update", "maker:LateUpdate", "made:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAnObjectTakesItsChildrenAndNullsTheirHandles) {
    Probe* parent = MakeProbe("p");
    Probe* child = MakeProbe("c", parent->GetSceneObject());
    engine::Handle<SceneObject> childObject(child->GetSceneObject());
    engine::Handle<Probe> childComponent(child);
    world.Step(0.016);
    Take();
    world.Destroy(parent->GetSceneObject());
    EXPECT_TRUE(childObject);  // still there until the frame ends
    world.Step(0.016);
    // Both objects are disabled before either is destroyed, parent first, so no OnDestroy runs
    // while a relative is still enabled.
    EXPECT_EQ(Take(), (Seq{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
    EXPECT_FALSE(childObject);
    EXPECT_FALSE(childComponent);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    Probe* p = MakeProbe("p");
    auto* quiet = p->GetSceneObject()->AddComponent<test::Quiet>();
    world.Destroy(quiet);
    EXPECT_EQ(p->GetSceneObject()->GetComponent<test::Quiet>(), nullptr);  // lookups skip it at once
    world.Step(0.016);
    // Only the probe is left, and the quiet component is now really gone from the list.
    EXPECT_EQ(p->GetSceneObject()->Components().size(), 1u);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveASceneChange) {
    Probe* keep = MakeProbe("keep");
    MakeProbe("drop");
    world.DontDestroyOnLoad(keep->GetSceneObject());
    // Stands in for a real scene and reports success without building anything, so whatever
    // remains afterwards was kept from before.
    world.SetSceneLoader([](World&, std::string_view) { return true; });
    Take();
    EXPECT_TRUE(world.LoadScene("Next"));
    // The scene change removes objects within the call, without waiting for a Step.
    EXPECT_EQ(Take(), (Seq{"drop:OnDisable", "drop:OnDestroy"}));
    ASSERT_EQ(world.RootObjects().size(), 1u);
    EXPECT_EQ(world.RootObjects()[0]->Name(), "keep");
    EXPECT_EQ(world.ActiveSceneName(), "Next");
}

TEST_F(LifecycleTest, HookThatThrowsIsLoggedAndTheFrameGoesOn) {
    engine::LogCapture log;
    Probe* bad = MakeProbe("bad");
    Probe* good = MakeProbe("good");
    world.Step(0.016);
    Take();
    bad->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    world.Step(0.016);
    // The exception ends only that one call: the other probe still updates, and the failing one
    // still gets its LateUpdate.
    EXPECT_EQ(Take(), (Seq{"bad:Update", "good:Update", "bad:LateUpdate", "good:LateUpdate"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Exception in Update of Probe on object 'bad': boom"));
    (void)good;
}

TEST_F(LifecycleTest, BroadcastReachesInactiveDescendantsAndSendMessageOnlyTheObject) {
    Probe* root = MakeProbe("root");
    Probe* child = MakeProbe("child", root->GetSceneObject());
    child->GetSceneObject()->SetActive(false);
    Take();
    root->GetSceneObject()->BroadcastMessage("Ping");
    // The child hears the message although it is inactive, after the root.
    EXPECT_EQ(Take(), (Seq{"root:Ping", "child:Ping"}));
    root->GetSceneObject()->SendMessage("Ping");
    EXPECT_EQ(Take(), (Seq{"root:Ping"}));
    root->GetSceneObject()->BroadcastMessage("SetNumber", 7);
    EXPECT_EQ(child->number, 7);
    engine::LogCapture log;
    // The last argument demands a receiver, so a message nobody handles is logged as an error.
    root->GetSceneObject()->BroadcastMessage("Nothing", {}, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BroadcastMessage Nothing has no receiver!"));
}

TEST_F(LifecycleTest, ComponentLookupOnObjectChildrenAndParents) {
    Probe* root = MakeProbe("root");
    Probe* child = MakeProbe("child", root->GetSceneObject());
    Probe* grandChild = MakeProbe("grand", child->GetSceneObject());
    // Switching off the middle object makes the grandchild inactive as well, so a search among
    // active objects finds the root alone, and one including inactive objects finds all three.
    child->GetSceneObject()->SetActive(false);
    SceneObject* r = root->GetSceneObject();
    EXPECT_EQ(r->GetComponent<engine::Component>(), root);
    EXPECT_EQ(r->GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(r->GetComponentsInChildren<Probe>(true).size(), 3u);
    // The search upwards begins at the object itself, so the grandchild's own probe is found
    // before those of its ancestors.
    EXPECT_EQ(grandChild->GetSceneObject()->GetComponentInParent<Probe>(), grandChild);
    EXPECT_EQ(r->GetComponentInChildren<test::Quiet>(true), nullptr);
    grandChild->GetSceneObject()->AddComponent<test::Quiet>();
    EXPECT_NE(r->GetComponentInChildren<test::Quiet>(true), nullptr);
    EXPECT_EQ(r->GetComponentInChildren<test::Quiet>(false), nullptr);
}

}  // namespace

namespace {

// Worlds ended in any order leave the newest live one current, never a destroyed one (whose
// clock the frame code would then read).
TEST(WorldLifetimeTest, DestroyingWorldsInAnyOrderNeverLeavesADestroyedOneCurrent) {
    // Lives through the whole test and is the one to fall back on when the others are gone.
    World outer;
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {0, 2, 1}, {1, 0, 2}};
    for (const auto& order : orders) {
        std::vector<std::unique_ptr<World>> worlds;
        for (int i = 0; i < 3; ++i) worlds.push_back(std::make_unique<World>());
        EXPECT_EQ(World::CurrentOrNull(), worlds[2].get());
        for (int index : order) {
            worlds[index].reset();
            // Works out the expected answer: the last world in creation order that still exists,
            // or outer if none does. For the order 0, 2, 1 that is world 2, then world 1, then
            // outer.
            World* newest = &outer;
            for (const auto& w : worlds)
                if (w) newest = w.get();
            EXPECT_EQ(World::CurrentOrNull(), newest) << "after destroying world " << index;
        }
    }
    EXPECT_EQ(World::CurrentOrNull(), &outer);
    // A frame of a world restores the one that was current before it, if that one still lives.
    auto other = std::make_unique<World>();
    outer.Step(0.016);
    // Stepping outer must not leave it current, since other is newer and was current before the
    // step.
    EXPECT_EQ(World::CurrentOrNull(), other.get());
    other.reset();
    EXPECT_EQ(World::CurrentOrNull(), &outer);
    EXPECT_EQ(outer.GetTime().frameCount, 1);
}

}  // namespace
