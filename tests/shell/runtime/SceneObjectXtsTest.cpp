/*
 * Checks that setting a layer on an object reaches its whole subtree, by layer name or number, and
 * that a bad layer is refused without any change. The tests share the tree built in SetUp: they
 * set a layer on its root, then compare TreeLayers with four equal ids.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "shell/runtime/LayerNames.h"
#include "shell/runtime/SceneObjectXts.h"
#include "support/FreshProcess.h"

using engine::LogLevel;
using engine::SceneObject;
using shell::LayerNames;
using shell::SceneObjectXts;

namespace {

// root -> a -> a1, root -> b (inactive); a sibling tree that must stay untouched.
class SceneObjectXtsTest : public test::FreshProcess {
protected:
    void SetUp() override {
        root = world.CreateObject("Root");
        SceneObject* a = world.CreateObject("A", root);
        world.CreateObject("A1", a);
        world.CreateObject("B", root)->SetActive(false);
        outsider = world.CreateObject("Outsider");
    }

    // The inactive B counts too: four entries are expected, for Root, A, A1 and B, so a walk that
    // skipped inactive objects would fail on the size alone.
    std::vector<int> TreeLayers() {
        std::vector<int> layers;
        root->VisitTree([&](SceneObject& o) { layers.push_back(o.Layer()); });
        return layers;
    }

    engine::World world;
    SceneObject* root = nullptr;
    SceneObject* outsider = nullptr;
};

TEST_F(SceneObjectXtsTest, SetsTheLayerOfTheWholeTreeByNameOrNumber) {
    struct Case {
        const char* name;
        int id;
    };
    // Default comes last so that 0 has to replace the 2 of the row before; as the first row it
    // would match the layer new objects start on.
    const Case cases[] = {{"UI", 5}, {"Ignore Raycast", 2}, {"Default", 0}};
    for (const Case& c : cases) {
        EXPECT_TRUE(SceneObjectXts::SetLayerRecursively(*root, c.name)) << c.name;
        EXPECT_EQ(TreeLayers(), std::vector<int>(4, c.id)) << c.name;
    }
    EXPECT_TRUE(SceneObjectXts::SetLayerRecursively(*root, 31));
    EXPECT_EQ(TreeLayers(), std::vector<int>(4, 31));
    EXPECT_EQ(outsider->Layer(), 0);
}

TEST_F(SceneObjectXtsTest, LayersTheGameNamesAreFoundToo) {
    ASSERT_TRUE(LayerNames::SetLayerName(8, "Doll"));
    EXPECT_TRUE(SceneObjectXts::SetLayerRecursively(*root, "Doll"));
    EXPECT_EQ(TreeLayers(), std::vector<int>(4, 8));
    EXPECT_FALSE(LayerNames::SetLayerName(32, "TooFar"));
}

TEST_F(SceneObjectXtsTest, AnUnknownLayerLogsAndChangesNothing) {
    // Starts from 3, not the initial 0, so that a refused call which reset the tree to 0 would
    // show.
    SceneObjectXts::SetLayerRecursively(*root, 3);
    engine::LogCapture log;
    EXPECT_FALSE(SceneObjectXts::SetLayerRecursively(*root, "Nope"));
    EXPECT_FALSE(SceneObjectXts::SetLayerRecursively(*root, ""));
    EXPECT_FALSE(SceneObjectXts::SetLayerRecursively(*root, 32));
    EXPECT_FALSE(SceneObjectXts::SetLayerRecursively(*root, -1));
    EXPECT_EQ(TreeLayers(), std::vector<int>(4, 3));
    // The whole list is compared, so each refused call must log exactly one error, naming the root
    // and not every object below it.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "SetLayerRecursively: there is no layer named 'Nope' (object 'Root')",
                  "SetLayerRecursively: there is no layer named '' (object 'Root')",
                  "SetLayerRecursively: layer 32 is outside 0..31 (object 'Root')",
                  "SetLayerRecursively: layer -1 is outside 0..31 (object 'Root')",
              }));
}

}  // namespace
