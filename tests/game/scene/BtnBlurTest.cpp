/*
 * Tests the blur button on a small scene built from JSON text. One press swaps the sharp
 * background for the blurred one, disables the animators outside two exempt objects and pauses the
 * particles; a second press undoes this. The fixture builds, wakes and steps the scene before the
 * test body, so a test starts from the unblurred state. The tests then call the component and read
 * the outcome from the renderers, the animators, the particle system and the captured log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineClasses.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/GameClasses.h"
#include "game/scene/BtnBlur.h"
#include "game/scene/backg.h"

using namespace engine;

namespace {

// The background with its sharp and blurred pictures, the close-up button and the camera (whose
// animators must keep running), two other animated objects (one hidden) and a particle effect.
const char* BLUR_SCENE = R"({"objects": [
  {"name": "Decor", "children": [
    {"name": "Background",
     "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": -20}},
                    {"type": "backg"},
                    {"type": "AudioS", "fields": {"backs": [{"ref": 11}, {"ref": 21}]}}],
     "children": [
       {"name": "Sharp", "components": [{"id": 11, "type": "SpriteRenderer"}]},
       {"name": "Blurred", "components": [{"id": 21, "type": "SpriteRenderer", "enabled": false}]}]}]},
  {"name": "BtnPortert", "components": [{"type": "Animator"}]},
  {"name": "Camera", "components": [{"type": "Animator"}]},
  {"name": "Doll", "components": [{"type": "Animator"}]},
  {"name": "Shelf", "active": false, "components": [{"type": "Animator"}]},
  {"name": "Sparkles", "components": [{"type": "ParticleSystem"}]},
  {"name": "BtnBlur", "components": [{"type": "BtnBlur"}]}
]})";

class BtnBlurTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration has to come before the build, because the scene text names its component
        // types as strings such as "BtnBlur" and "backg".
        RegisterEngineClasses();
        game::RegisterGameClasses();
        SceneLoadResult r = SceneFile::Build(world, BLUR_SCENE, "blur.json", false);
        ASSERT_TRUE(r.ok) << r.error;
        for (SceneObject* root : r.roots) world.Wake(*root);
        world.Step(0.02);  // backg takes its place at start
        // The log member is constructed before SetUp runs, so errors raised while building and
        // waking the scene count here as well as those of the first frame.
        ASSERT_TRUE(log.Texts(LogLevel::Error).empty());
        ASSERT_EQ(game::BtnBlur::Instance.Get(), world.Find("BtnBlur")->GetComponent<game::BtnBlur>());
    }

    // The path is relative to Decor, for example "Background/Sharp", and null means that no such
    // child exists. Decor itself must still be alive, so this cannot be used after the test that
    // destroys it has done so.
    Component* Part(const std::string& path) const {
        Transform* t = world.Find("Decor")->GetTransform().Find(path);
        return t ? t->GetSceneObject()->GetComponent<SpriteRenderer>() : nullptr;
    }
    Animator* AnimatorOf(const std::string& name) const {
        // The true argument brings inactive objects into the search; Shelf starts inactive and has
        // to be found too.
        for (Animator* a : world.FindObjectsOfType<Animator>(true))
            if (a->GetSceneObject()->Name() == name) return a;
        return nullptr;
    }
    ParticleSystem* Sparkles() const { return world.Find("Sparkles")->GetComponent<ParticleSystem>(); }

    World world;
    LogCapture log;
};

TEST_F(BtnBlurTest, BlurSwapsTheBackgroundAndFreezesAllButTheCloseUpButtonAndCamera) {
    ASSERT_TRUE(Sparkles()->IsPlaying());
    game::BtnBlur::Instance->Bluring();

    EXPECT_TRUE(game::BtnBlur::Instance->blur);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "N = Decor / Background"));
    EXPECT_FALSE(Part("Background/Sharp")->Enabled());
    EXPECT_TRUE(Part("Background/Blurred")->Enabled());
    EXPECT_EQ(world.Find("Background")->GetComponent<SpriteRenderer>()->sortingOrder, -15);
    struct Case {
        const char* object;
        bool running;
    };
    // Shelf shows that blurring also reaches animators on inactive objects. Were it skipped, it
    // would be moving if something activated it during the blur.
    for (Case c :
         {Case{"BtnPortert", true}, Case{"Camera", true}, Case{"Doll", false}, Case{"Shelf", false}}) {
        ASSERT_NE(AnimatorOf(c.object), nullptr) << c.object;
        EXPECT_EQ(AnimatorOf(c.object)->Enabled(), c.running) << c.object;
    }
    EXPECT_TRUE(Sparkles()->IsPaused());
}

TEST_F(BtnBlurTest, UnblurRestoresEverythingAndBluringToggles) {
    game::BtnBlur* blur = game::BtnBlur::Instance.Get();
    blur->Bluring();
    // Invoke finds the method by its reflected name, so this step also fails if that name is no
    // longer registered.
    blur->Invoke("Bluring");  // the second press, as the button binding makes it
    EXPECT_FALSE(blur->blur);
    EXPECT_TRUE(Part("Background/Sharp")->Enabled());
    EXPECT_FALSE(Part("Background/Blurred")->Enabled());
    EXPECT_EQ(world.Find("Background")->GetComponent<SpriteRenderer>()->sortingOrder, -20);
    for (const char* name : {"BtnPortert", "Camera", "Doll", "Shelf"})
        EXPECT_TRUE(AnimatorOf(name)->Enabled()) << name;
    EXPECT_TRUE(Sparkles()->IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Info), 1);  // only blurring logs
}

TEST_F(BtnBlurTest, WithoutABackgroundTheAnimationsStillStopAndTheGapIsReported) {
    world.Destroy(world.Find("Decor"));
    // The step lets the destruction take effect before the background is looked up again.
    world.Step(0.02);
    ASSERT_EQ(game::backg::BG.Get(), nullptr);
    // Reporting the missing background must not end the method early: Doll and Sparkles still have
    // to stop, as checked after the error.
    game::BtnBlur::Instance->BlurElements();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BtnBlur: no background object (backg) in the scene"));
    EXPECT_FALSE(AnimatorOf("Doll")->Enabled());
    EXPECT_TRUE(Sparkles()->IsPaused());
}

}  // namespace
