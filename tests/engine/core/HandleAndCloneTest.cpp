/*
 * Checks how objects and components refer to one another as they are destroyed, looked up, cloned
 * and saved. Handles must read as null once their object is gone, and lookups must honour base
 * classes, interfaces and the order of adding. A clone or a loaded scene must have its references
 * inside the tree point at the new objects, not at the originals. Each test builds a small tree in
 * the fixture's world, acts on it and follows the references from the result.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// A lookup by a reflected class goes by the class tables, by an interface through the language.
class LookupMark {
public:
    // A virtual function makes the class polymorphic, which a dynamic_cast to or from it requires.
    virtual ~LookupMark() = default;
    int mark = 5;
};

class LookupBase : public Component {
    ENGINE_CLASS(LookupBase, Component)
public:
    int base = 1;

private:
    static void Reflect(ClassBuilder<LookupBase>&) {}
};

// The interface first, so that the component part does not start the object.
class LookupDerived : public LookupMark, public LookupBase {
    ENGINE_CLASS(LookupDerived, LookupBase)
public:
    int derived = 2;

private:
    static void Reflect(ClassBuilder<LookupDerived>&) {}
};

class HandleAndCloneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClassRegistry::Add<test::Probe>();
        ClassRegistry::Add<test::Quiet>();
        // The list is reached through a free function and not held by the fixture, so entries of
        // an earlier test could still be in it.
        test::Events().clear();
    }
    World world;
};

TEST_F(HandleAndCloneTest, HandlesReadNullAfterDestructionEvenWhenTheSlotIsReused) {
    SceneObject* a = world.CreateObject("a");
    auto* q = a->AddComponent<test::Quiet>();
    Handle<SceneObject> ha(a);
    Handle<test::Quiet> hq(q);
    // A handle converted to the base class must lose its object just as the original does.
    Handle<Component> asBase = hq;
    EXPECT_EQ(ha.Get(), a);
    EXPECT_EQ(asBase.Get(), q);
    world.Destroy(a);
    // The handles are read after a step has followed the Destroy call, so the world has had its
    // turn to finish the destruction.
    world.Step(0.016);
    EXPECT_TRUE(ha == nullptr);
    EXPECT_TRUE(hq == nullptr);
    EXPECT_FALSE(asBase);
    // New objects may take the freed slots; the old handles still read as null.
    SceneObject* b = world.CreateObject("b");
    b->AddComponent<test::Quiet>();
    EXPECT_TRUE(ha == nullptr);
    EXPECT_TRUE(hq == nullptr);
    // The object is alive but is not a Probe, so the cast gives a null handle instead of a wrongly
    // typed one.
    EXPECT_EQ(HandleCast<test::Probe>(Handle<Component>(b->GetComponent<test::Quiet>())).Get(), nullptr);
}

TEST_F(HandleAndCloneTest, ComponentsAreFoundByTheirClassItsBasesAndInterfaces) {
    SceneObject* o = world.CreateObject("o");
    auto* probe = o->AddComponent<test::Probe>();
    auto* derived = o->AddComponent<LookupDerived>();
    // Added after `derived`, which is a LookupBase too. A lookup by the base class returns the
    // first match in the order of adding, so it finds `derived`.
    auto* base = o->AddComponent<LookupBase>();
    EXPECT_EQ(o->GetComponent<LookupDerived>(), derived);
    EXPECT_EQ(o->GetComponent<LookupDerived>()->derived, 2);
    EXPECT_EQ(o->GetComponent<LookupBase>(), static_cast<LookupBase*>(derived));
    // The interface part and the component part of the object lie at different addresses, so the
    // lookup has to adjust the pointer. Reading `mark` on the next line would give a wrong value
    // if it did not.
    EXPECT_EQ(o->GetComponent<LookupMark>(), static_cast<LookupMark*>(derived));
    EXPECT_EQ(o->GetComponent<LookupMark>()->mark, 5);
    EXPECT_EQ(o->GetComponent<Component>(), probe);
    EXPECT_EQ(o->GetComponent<test::Quiet>(), nullptr);
    EXPECT_EQ(o->GetComponents<LookupBase>(), (std::vector<LookupBase*>{derived, base}));
    EXPECT_EQ(o->GetComponents<Component>().size(), 3u);
    EXPECT_EQ(probe->GetComponent<LookupDerived>(), derived);
    // One being destroyed is passed over at once.
    world.Destroy(derived);
    // No step has run since Destroy, yet `derived` is already passed over, so the plain base is
    // now the first match.
    EXPECT_EQ(o->GetComponent<LookupBase>(), base);
    EXPECT_EQ(o->GetComponent<LookupDerived>(), nullptr);
    EXPECT_EQ(o->GetComponent<LookupMark>(), nullptr);
    EXPECT_EQ(o->GetComponents<LookupBase>(), (std::vector<LookupBase*>{base}));
}

TEST_F(HandleAndCloneTest, CloneCopiesTheTreeAndRemapsInternalReferences) {
    SceneObject* root = world.CreateObject("button");
    root->GetTransform().SetPosition({3, 4, 0});
    SceneObject* child = world.CreateObject("icon", root);
    SceneObject* outside = world.CreateObject("outside");
    auto* rootProbe = root->AddComponent<test::Probe>();
    auto* childProbe = child->AddComponent<test::Probe>();
    rootProbe->other = outside;    // outside the copied tree: kept
    rootProbe->peer = childProbe;  // inside: remapped
    // Covers three kinds of entry at once: another object of the tree, the holder itself, and
    // null, which must stay null and keep its place in the list.
    rootProbe->peers = {childProbe, rootProbe, nullptr};
    rootProbe->number = 42;
    auto* click = root->AddComponent<test::Quiet>();
    // A persistent call is stored as a target, a method name and an argument. Its target is
    // therefore a reference like the others and has to be remapped in the copy.
    click->onClick.AddPersistentCall({Handle<Object>(root), "SetActive", false});
    click->onClick.AddPersistentCall({Handle<Object>(rootProbe), "SetNumber", 5});
    int listenerCalls = 0;
    // A listener added in code captures a local of this test; the copy must not take it over.
    click->onClick.AddListener([&] { ++listenerCalls; });

    SceneObject* copy = world.Instantiate(*root);
    EXPECT_EQ(copy->Name(), "button(Clone)");
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(3, 4, 0));
    ASSERT_EQ(copy->GetTransform().ChildCount(), 1);
    SceneObject* copyChild = copy->GetTransform().GetChild(0)->GetSceneObject();
    EXPECT_EQ(copyChild->Name(), "icon");
    auto* copyProbe = copy->GetComponent<test::Probe>();
    EXPECT_EQ(copyProbe->number, 42);
    EXPECT_EQ(copyProbe->other.Get(), outside);
    EXPECT_EQ(copyProbe->peer.Get(), copyChild->GetComponent<test::Probe>());
    ASSERT_EQ(copyProbe->peers.size(), 3u);
    EXPECT_EQ(copyProbe->peers[1].Get(), copyProbe);
    EXPECT_EQ(copyProbe->peers[2].Get(), nullptr);

    // The copied button's bindings name the copy, not the original.
    auto* copyClick = copy->GetComponent<test::Quiet>();
    // The count covers listeners added in code only: the two persistent calls were copied and
    // still run in the Invoke below.
    EXPECT_EQ(copyClick->onClick.ListenerCount(), 0);
    // The first call switches the copy off and the second still sets the number to 5, so a target
    // that is inactive is called all the same. The original keeps its 42 and stays active, which
    // shows that both targets were remapped.
    copyClick->onClick.Invoke();
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(copyProbe->number, 5);
    EXPECT_EQ(rootProbe->number, 42);
    EXPECT_EQ(listenerCalls, 0);
}

TEST_F(HandleAndCloneTest, CloneAtAPlacementUnderAParentKeepsThatWorldPlacement) {
    SceneObject* parent = world.CreateObject("parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    SceneObject* original = world.CreateObject("original");
    SceneObject* copy = world.Instantiate(*original, Vector3(12, 2, 0), 0, parent);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(12, 2, 0));
    // The parent sits at x = 10 with a scale of 2, so the local position is (12 - 10) / 2 = 1 and
    // (2 - 0) / 2 = 1.
    EXPECT_EQ(copy->GetTransform().LocalPosition(), Vector3(1, 1, 0));
    // Only the placement is held in world terms. The copy keeps its local scale of 1 and so takes
    // on the parent's scale.
    EXPECT_EQ(copy->GetTransform().LossyScale(), Vector3(2, 2, 1));
}

TEST_F(HandleAndCloneTest, ReferencesRoundTripThroughTheSceneFileFormat) {
    SceneObject* a = world.CreateObject("a");
    SceneObject* b = world.CreateObject("b", a);
    auto* pa = a->AddComponent<test::Probe>();
    auto* pb = b->AddComponent<test::Probe>();
    pa->label = "first";
    pa->other = b;
    pa->peer = pb;
    // References point both down the tree (`peer`) and up it (`pa` here), so whichever object is
    // built first, one of them names an object that does not exist yet at that moment.
    pb->peers = {pa, nullptr, pb};
    auto* click = b->AddComponent<test::Quiet>();
    click->onClick.AddPersistentCall({Handle<Object>(pa), "SetNumber", 9});
    // Only the root is passed; `b` is saved as its child.
    nlohmann::json saved = SceneFile::Save(world, {a});

    // A second world beside the first, so the references below can only be right if they were
    // rebuilt from the JSON.
    World other;
    SceneLoadResult loaded = SceneFile::BuildFromJson(other, saved, "saved.json", false);
    ASSERT_EQ(loaded.roots.size(), 1u);
    SceneObject* la = loaded.roots[0];
    SceneObject* lb = la->GetTransform().Find("b")->GetSceneObject();
    auto* lpa = la->GetComponent<test::Probe>();
    auto* lpb = lb->GetComponent<test::Probe>();
    EXPECT_EQ(lpa->label, "first");
    EXPECT_EQ(lpa->other.Get(), lb);
    EXPECT_EQ(lpa->peer.Get(), lpb);
    ASSERT_EQ(lpb->peers.size(), 3u);
    EXPECT_EQ(lpb->peers[0].Get(), lpa);
    EXPECT_EQ(lpb->peers[1].Get(), nullptr);
    EXPECT_EQ(lpb->peers[2].Get(), lpb);
    // Saving the loaded tree must give the same JSON, so nothing is lost on loading and the saved
    // form does not depend on which world the objects live in.
    EXPECT_EQ(SceneFile::Save(other, {la}), saved);
    // Runs the loaded persistent call: its target must be the loaded Probe, and the argument 9
    // must have survived.
    lb->GetComponent<test::Quiet>()->onClick.Invoke();
    EXPECT_EQ(lpa->number, 9);
}

}  // namespace
