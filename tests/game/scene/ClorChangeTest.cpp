/*
 * Tests the tint panel, in which three sliders multiply into the colour of the doll's last child.
 * Opening the panel looks up the doll by its tag, picks the renderer to tint and resets the
 * sliders; from then on a world step copies the slider values to that renderer. Confirming hides
 * the panel and leaves the colour in place. The order open, set sliders, step matters, since
 * setting a slider alone is not expected to change the colour before the next frame.
 */
#include <gtest/gtest.h>

#include "engine/EngineClasses.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "game/GameClasses.h"
#include "game/scene/ClorChange.h"

using namespace engine;

namespace {

// The doll (tagged "Player") whose last child is the tinted body, and the hidden slider panel.
const char* TINT_SCENE = R"({"objects": [
  {"name": "Doll", "tag": "Player", "children": [
    {"name": "Hair", "components": [{"type": "SpriteRenderer"}]},
    {"name": "Body", "components": [{"type": "SpriteRenderer"}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": 1, "name": "Panel", "active": false, "children": [
      {"name": "Red", "components": [{"id": 2, "type": "Slider"}]},
      {"name": "Green", "components": [{"id": 3, "type": "Slider"}]},
      {"name": "Blue", "components": [{"id": 4, "type": "Slider"}]}]},
    {"name": "Tint", "components": [{"type": "ClorChange", "fields": {
      "m_SliderHue": {"ref": 2}, "m_SliderSaturation": {"ref": 3}, "m_SliderValue": {"ref": 4},
      "panel_sliders": {"ref": 1}}}]}]}
]})";

class ClorChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineClasses();
        game::RegisterGameClasses();
        SceneLoadResult r = SceneFile::Build(world, TINT_SCENE, "tint.json", false);
        ASSERT_TRUE(r.ok) << r.error;
        for (SceneObject* root : r.roots) world.Wake(*root);
        world.Step(0.02);
        ASSERT_TRUE(log.Texts(LogLevel::Error).empty());
        tint = game::ClorChange::Instance.Get();
        ASSERT_NE(tint, nullptr);
    }
    // Walks down from the active Canvas by transform path, which also reaches the sliders while
    // Panel is still inactive, as the opening test needs. A name without a matching child would be
    // dereferenced as null.
    Slider* SliderNamed(const char* name) const {
        return world.Find("Canvas")
            ->GetTransform()
            .Find(std::string("Panel/") + name)
            ->GetSceneObject()
            ->GetComponent<Slider>();
    }
    SpriteRenderer* RendererOf(const char* child) const {
        return world.Find("Doll")
            ->GetTransform()
            .Find(child)
            ->GetSceneObject()
            ->GetComponent<SpriteRenderer>();
    }

    World world;
    LogCapture log;
    // Borrowed from the world, which owns the component; it is set once SetUp has stepped the
    // scene.
    game::ClorChange* tint = nullptr;
};

TEST_F(ClorChangeTest, OpeningShowsThePanelAndResetsTheSlidersToTheUnchangedTint) {
    // A value other than 1 is set first, so that the later check for 1 proves a reset and not
    // merely an untouched slider.
    SliderNamed("Red")->SetValue(0.2f);
    tint->Invoke("BtnChangeColor");
    EXPECT_TRUE(world.Find("Canvas")->GetTransform().Find("Panel")->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(tint->doll.Get(), world.Find("Doll"));
    // Despite its name, this field holds the object being tinted, not a colour value.
    EXPECT_EQ(tint->hue->Name(), "Body");
    EXPECT_EQ(tint->m_Renderer.Get(), RendererOf("Body"));
    for (const char* name : {"Red", "Green", "Blue"}) {
        EXPECT_FLOAT_EQ(SliderNamed(name)->MinValue(), 0.f) << name;
        // The range runs to 2 with 1 in the middle, so a channel can be both darkened and
        // brightened, and 1 leaves it as it was.
        EXPECT_FLOAT_EQ(SliderNamed(name)->MaxValue(), 2.f) << name;
        EXPECT_FLOAT_EQ(SliderNamed(name)->Value(), 1.f) << name;
    }
    world.Step(0.02);
    EXPECT_EQ(RendererOf("Body")->color, Color(1, 1, 1, 1));
}

TEST_F(ClorChangeTest, SliderValuesTintTheLastChildEveryFrameAndOkKeepsTheTint) {
    struct Case {
        float r, g, b;
    };
    tint->BtnChangeColor();
    // The slider fields are named for hue, saturation and value, but their numbers go straight
    // into red, green and blue. For the first case, 2, 1 and 0.5 give Color(2, 1, 0.5, 1): nothing
    // is clamped to 1 and alpha stays 1.
    for (Case c : {Case{2, 1, 0.5f}, Case{0, 2, 1}, Case{1, 1, 1}}) {
        SliderNamed("Red")->SetValue(c.r);
        SliderNamed("Green")->SetValue(c.g);
        SliderNamed("Blue")->SetValue(c.b);
        world.Step(0.02);
        EXPECT_EQ(RendererOf("Body")->color, Color(c.r, c.g, c.b, 1)) << c.r << " " << c.g << " " << c.b;
        // Hair is the first child and must stay white, which shows that the tint is limited to the
        // last one.
        EXPECT_EQ(RendererOf("Hair")->color, Color::White());
    }
    SliderNamed("Red")->SetValue(2);
    SliderNamed("Green")->SetValue(1);
    SliderNamed("Blue")->SetValue(0.5f);
    world.Step(0.02);
    tint->BtnOk();
    // One more frame runs after confirming, to catch a late update that would reset the colour
    // once the panel is hidden.
    world.Step(0.02);
    EXPECT_FALSE(world.Find("Canvas")->GetTransform().Find("Panel")->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(RendererOf("Body")->color, Color(2, 1, 0.5f, 1));
}

TEST_F(ClorChangeTest, NoTaggedDollIsReportedAndNothingIsTinted) {
    // The doll stays in the scene and loses just its tag, so its renderers can still be inspected
    // while the lookup by tag finds nothing.
    world.Find("Doll")->SetTag("Untagged");
    tint->BtnChangeColor();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ClorChange: no object tagged Player"));
    // This frame runs with no renderer chosen, so the per-frame tinting has to cope with a null
    // target.
    world.Step(0.02);
    EXPECT_EQ(tint->m_Renderer.Get(), nullptr);
    EXPECT_EQ(RendererOf("Body")->color, Color::White());
}

}  // namespace
