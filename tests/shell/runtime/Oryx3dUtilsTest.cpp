/*
 * Checks two lookups over scene objects and one colour helper. The first finds components by an
 * interface that is not itself a component, on one object or across the scene. The second joins
 * the bounds of an object and its descendants, with the renderer bounds supplied by a callback, so
 * no real renderer is needed. The component classes below exist only for the interface lookup.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/core/ClassBuilder.h"
#include "engine/core/World.h"
#include "shell/runtime/ColorExtensions.h"
#include "shell/runtime/Oryx3dUtils.h"

using engine::SceneObject;
using engine::Vector3;
using shell::Bounds;
using shell::Oryx3dUtils;

namespace {

// Does not derive from engine::Component, so a component can be reached through it only by way of
// a second base class.
class ITappable {
public:
    virtual ~ITappable() = default;
    virtual int Id() const = 0;
};

// The id tells the instances apart, so the tests can check which one was found and in what order.
class TapTarget : public engine::Component, public ITappable {
    ENGINE_CLASS(TapTarget, engine::Component)
public:
    int id = 0;
    int Id() const override { return id; }

private:
    static void Reflect(engine::ClassBuilder<TapTarget>&) {}
};

// Lacks the interface, and so serves as the starting point for finding a sibling component that
// has it.
class Plain : public engine::Component {
    ENGINE_CLASS(Plain, engine::Component)
private:
    static void Reflect(engine::ClassBuilder<Plain>&) {}
};

TEST(Oryx3dUtilsTest, FindsComponentsByInterface) {
    engine::World world;
    SceneObject* button = world.CreateObject("Button");
    Plain* plain = button->AddComponent<Plain>();
    button->AddComponent<TapTarget>()->id = 1;
    button->AddComponent<TapTarget>()->id = 2;
    SceneObject* nested = world.CreateObject("Nested", button);
    nested->AddComponent<TapTarget>()->id = 3;
    SceneObject* hidden = world.CreateObject("Hidden");
    hidden->AddComponent<TapTarget>()->id = 4;
    hidden->SetActive(false);
    SceneObject* empty = world.CreateObject("Empty");

    EXPECT_EQ(Oryx3dUtils::FindFirstComponentOfBaseTypeInObject<ITappable>(*button)->Id(), 1);
    // Two, not three: the target on the child object Nested is not counted.
    EXPECT_EQ(Oryx3dUtils::FindComponentsOfBaseTypeInObject<ITappable>(*button).size(), 2u);
    EXPECT_EQ(Oryx3dUtils::GetInterfaceComponent<ITappable>(plain)->Id(), 1) << "from a sibling component";
    EXPECT_EQ(Oryx3dUtils::GetInterfaceComponent<ITappable>(empty), nullptr);
    // The cast gives the null pointer a type, so the overload for scene objects is the one called.
    EXPECT_EQ(Oryx3dUtils::GetInterfaceComponent<ITappable>(static_cast<SceneObject*>(nullptr)), nullptr);

    std::vector<int> ids;
    // Id 4 must be missing because its object was made inactive, while id 3 on the nested object
    // is included.
    for (ITappable* t : Oryx3dUtils::FindObjectsOfInterface<ITappable>()) ids.push_back(t->Id());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3})) << "each once, active objects only, in scene order";
}

TEST(Oryx3dUtilsTest, BoundsOfATreeEncapsulateEveryRendererBelowIt) {
    engine::World world;
    SceneObject* root = world.CreateObject("Root");
    root->GetTransform().SetPosition({5, 5, 0});
    SceneObject* a = world.CreateObject("A", root);
    SceneObject* a1 = world.CreateObject("A1", a);
    world.CreateObject("NoRenderer", root);
    // Each box is a centre followed by half sizes, so a centre of 10 with a half size of 2 spans 8
    // to 12.
    std::map<const SceneObject*, Bounds> renderers{
        {a, {{0, 0, 0}, {1, 1, 0}}},    // -1..1
        {a1, {{10, 4, 0}, {2, 1, 1}}},  // x 8..12, y 3..5, z -1..1
    };
    // Returning nullopt says that the object draws nothing, which is different from having a box
    // of zero size.
    auto rendererBounds = [&](const SceneObject& o) -> std::optional<Bounds> {
        auto it = renderers.find(&o);
        return it == renderers.end() ? std::nullopt : std::optional<Bounds>(it->second);
    };

    // The root draws nothing: a zero box at its position, grown by the descendants.
    Bounds all = Oryx3dUtils::GetBoundsOfObjectWithItsChildren(*root, rendererBounds);
    // On x the root's point 5, A's -1 to 1 and A1's 8 to 12 join to -1 to 12. On y, 5, -1 to 1 and
    // 3 to 5 join to -1 to 5. The depth comes from A1 alone.
    EXPECT_EQ(all.Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(all.Max(), Vector3(12, 5, 1));

    // A drawn root starts from its own bounds instead of its position.
    renderers[root] = {{0, 20, 0}, {1, 1, 1}};
    // The root's own box spans 19 to 21 on y, which lifts the top from 5 to 21; the other limits
    // stay as they were.
    all = Oryx3dUtils::GetBoundsOfObjectWithItsChildren(*root, rendererBounds);
    EXPECT_EQ(all.Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(all.Max(), Vector3(12, 21, 1));

    Bounds leaf = Oryx3dUtils::GetBoundsOfObjectWithItsChildren(*world.Find("NoRenderer"), rendererBounds);
    // With no renderer and no children, what remains is a zero box at the object's world position,
    // which here comes from its parent at 5, 5, 0.
    EXPECT_EQ(leaf, (Bounds{{5, 5, 0}, {0, 0, 0}}));
}

TEST(ColorExtensionsTest, WithAlphaKeepsTheColour) {
    // Being constexpr, this line also requires that WithAlpha can be evaluated at compile time.
    constexpr engine::Color tinted = shell::ColorExtensions::WithAlpha({0.1f, 0.2f, 0.3f, 1}, 0.25f);
    EXPECT_EQ(tinted, engine::Color(0.1f, 0.2f, 0.3f, 0.25f));
}

}  // namespace
