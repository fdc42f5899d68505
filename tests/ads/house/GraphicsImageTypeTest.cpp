/*
 * Checks that a list of picture slots, each an image reference with a graphics type, survives
 * loading from scene text, copying a live object, and saving and loading again. A small component
 * declared here carries the list, so the slots pass through ordinary field reflection. After a
 * copy or a reload a slot has to name the image in its own object tree. Malformed data costs only
 * the slot that holds it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/EngineClasses.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/UiImage.h"
#include "ads/house/GraphicsImageType.h"

using namespace engine;
using ads::CrossPromoGraphicsType;
using ads::GraphicsImageType;

namespace {

// Stands for a house-ad window: a list of picture slots set in the scene.
class SlotHolder : public Component {
    ENGINE_CLASS(SlotHolder, Component)
public:
    std::vector<GraphicsImageType> pictures;

private:
    // The name given here is the key under "fields" in the scene text.
    static void Reflect(ClassBuilder<SlotHolder>& b) { b.Field("pictures", &SlotHolder::pictures); }
};

// The ids sit on image components that come later in the text than the slots, so a reference is
// met before its target. Graphics types are stored as numbers: 2 is read as Banner and 3 as Icon.
const char* WINDOW_SCENE = R"({"objects": [
  {"name": "Window", "components": [{"type": "SlotHolder", "fields": {"pictures": [
      {"_image": {"ref": 2}, "_graphicsType": 2},
      {"_image": {"ref": 3}, "_graphicsType": 3}]}}],
   "children": [
     {"name": "BannerImage", "components": [{"id": 2, "type": "UiImage"}]},
     {"name": "IconImage", "components": [{"id": 3, "type": "UiImage"}]}]}
]})";

class GraphicsImageTypeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineClasses();
        // Has to precede Build, which meets the type name "SlotHolder" in the scene text.
        ClassRegistry::Add<SlotHolder>();
    }
    // Searches below the given window, which tells a copy's images from the original's. The name
    // has to be that of an existing child.
    UiImage* ImageUnder(SceneObject* window, const char* name) const {
        return window->GetTransform().Find(name)->GetSceneObject()->GetComponent<UiImage>();
    }
    World world;
    LogCapture log;
};

TEST_F(GraphicsImageTypeTest, SlotsLoadFromSceneDataAndCopiesNameTheirOwnImages) {
    SceneLoadResult r = SceneFile::Build(world, WINDOW_SCENE, "window.json", false);
    ASSERT_TRUE(r.ok) << r.error;
    // A bad field is logged while ok stays true, as the next test shows, so both have to be
    // checked.
    ASSERT_TRUE(log.Texts(LogLevel::Error).empty());
    SceneObject* window = r.roots.front();
    world.Wake(*window);
    const auto& slots = window->GetComponent<SlotHolder>()->pictures;
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].Image(), ImageUnder(window, "BannerImage"));
    EXPECT_EQ(slots[0].GraphicsType(), CrossPromoGraphicsType::Banner);
    EXPECT_EQ(slots[1].Image(), ImageUnder(window, "IconImage"));
    EXPECT_EQ(slots[1].GraphicsType(), CrossPromoGraphicsType::Icon);

    SceneObject* copy = world.Instantiate(*window);
    const auto& copied = copy->GetComponent<SlotHolder>()->pictures;
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[0].Image(), ImageUnder(copy, "BannerImage"));
    EXPECT_EQ(copied[1].GraphicsType(), CrossPromoGraphicsType::Icon);

    nlohmann::json saved = SceneFile::Save(world, {window});
    // A second world, so that the reread slots have to find the images built there.
    World again;
    SceneLoadResult back = SceneFile::BuildFromJson(again, saved, "saved.json", false);
    ASSERT_TRUE(back.ok) << back.error;
    const auto& reread = back.roots.front()->GetComponent<SlotHolder>()->pictures;
    ASSERT_EQ(reread.size(), 2u);
    EXPECT_EQ(reread[0].Image(), ImageUnder(back.roots.front(), "BannerImage"));
    EXPECT_EQ(reread[0].GraphicsType(), CrossPromoGraphicsType::Banner);
}

TEST_F(GraphicsImageTypeTest, BadSlotDataIsReportedAndTheOtherSlotsLoad) {
    SceneLoadResult r = SceneFile::Build(world, R"({"objects": [
      {"name": "Window", "components": [{"type": "SlotHolder", "fields": {"pictures": [
          {"_image": {"ref": 2}, "_graphicsType": "large"}, 7, {"_image": {"ref": 2}, "_graphicsType": 1}]}}],
       "children": [{"name": "Image", "components": [{"id": 2, "type": "UiImage"}]}]}]})",
                                         "bad.json", false);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "_graphicsType: unknown value \"large\""));
    const auto& slots = r.roots.front()->GetComponent<SlotHolder>()->pictures;
    ASSERT_EQ(slots.size(), 3u);
    // The reference in this slot is good by itself, yet the unknown type leaves the image unset
    // too. The bad slots keep their places, so the sound one is still at index 2.
    EXPECT_EQ(slots[0].Image(), nullptr);  // a bad element stays at its default
    EXPECT_EQ(slots[1].Image(), nullptr);
    EXPECT_NE(slots[2].Image(), nullptr);
    EXPECT_EQ(slots[2].GraphicsType(), CrossPromoGraphicsType::Splash);
}

}  // namespace
