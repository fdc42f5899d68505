/*
 * Checks the factors CanvasInfo gives between screen pixels and canvas units, and how it finds the
 * scaler they depend on. The fixture sets the screen size before each test body; a test then
 * builds a small hierarchy, calls Init on an element at its bottom and reads the factors. Expected
 * errors are exceptions, so the message is compared in a catch block, and a failure is recorded if
 * control gets past the call.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "ScreenfitSupport.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/screenfit/CanvasInfo.h"
#include "support/FreshProcess.h"

using namespace engine;
using screenfit_test::Screen;
using screenfit_test::UseScreen;

namespace {

class CanvasInfoTest : public test::FreshProcess {
protected:
    void SetUp() override { UseScreen(Screen(1080, 1920)); }
    // A root canvas scaled against 800 × 1280 and an element two levels below it.
    Component* Element(ScreenMatchMode mode, float match) {
        SceneObject* root = world.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        scaler = root->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {800, 1280};
        scaler->screenMatchMode = mode;
        scaler->matchWidthOrHeight = match;
        SceneObject* panel = world.CreateObject("Panel", root);
        SceneObject* element = world.CreateObject("Element", panel);
        return &RectTransform::Ensure(*element);
    }
    World world;
    // Set by Element to the scaler it has just made. The canvas object owns it, and the next
    // Element call replaces the pointer.
    CanvasScaler* scaler = nullptr;
};

// The match weight is not blended: 0.3 gives the plain width factor 800 / 1080, about 0.741, and
// 0.5 already gives the height factor 1280 / 1920, about 0.667. The way back has a value at the
// weights 0 and 1 but throws at 0.3 and 0.5. Expand uses the smaller of the two ratios and Shrink
// the larger.
TEST_F(CanvasInfoTest, ConversionsFollowTheScalerMode) {
    // Screen 1080 × 1920 against 800 × 1280: width ratio 1.35, height ratio 1.5.
    struct Case {
        const char* name;
        ScreenMatchMode mode;
        float match;
        float pixels2canvas;
        std::optional<float> canvas2pixels;  // nullopt: the formula is missing and it throws
    };
    const Case cases[] = {
        {"match width", ScreenMatchMode::MatchWidthOrHeight, 0, 800.f / 1080, 1080.f / 800},
        {"mostly width", ScreenMatchMode::MatchWidthOrHeight, 0.3f, 800.f / 1080, std::nullopt},
        {"half and half", ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1280.f / 1920, std::nullopt},
        {"match height", ScreenMatchMode::MatchWidthOrHeight, 1, 1280.f / 1920, 1920.f / 1280},
        {"expand", ScreenMatchMode::Expand, 0, 1 / 1.35f, 1.35f},
        {"shrink", ScreenMatchMode::Shrink, 0, 1 / 1.5f, 1.5f},
    };
    for (const Case& c : cases) {
        Component* element = Element(c.mode, c.match);
        // A new object for each case, because Init keeps the first scaler it found.
        game::CanvasInfo info;
        EXPECT_FALSE(info.IsInited());
        info.Init(*element);
        EXPECT_TRUE(info.IsInited());
        EXPECT_EQ(info.canScl.Get(), scaler) << c.name;
        EXPECT_NEAR(info.pixels2canvas(), c.pixels2canvas, 1e-4) << c.name;
        if (c.canvas2pixels) {
            EXPECT_NEAR(info.canvas2pixels(), *c.canvas2pixels, 1e-4) << c.name;
        } else {
            try {
                info.canvas2pixels();
                ADD_FAILURE() << c.name << ": no error";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Code an improved formule for CanvasInfo.canvas2pixels.") << c.name;
            }
        }
        // Removes the whole canvas through its root, so no case leaves objects behind in the world
        // that the next one uses.
        world.DestroyImmediate(element->GetTransform().Root()->GetSceneObject());
    }
}

TEST_F(CanvasInfoTest, InitFindsAScalerOnAnInactiveAncestorAndRunsOnce) {
    Component* element = Element(ScreenMatchMode::MatchWidthOrHeight, 1);
    // Switches off the panel between the element and the canvas, so the search upwards has to pass
    // an inactive object.
    element->GetTransform().Parent()->GetSceneObject()->SetActive(false);
    game::CanvasInfo info;
    info.Init(*element);
    EXPECT_EQ(info.canScl.Get(), scaler);
    // A second Init keeps the first scaler, even when a nearer one appears.
    CanvasScaler* nearer = element->GetSceneObject()->AddComponent<CanvasScaler>();
    info.Init(*element);
    EXPECT_EQ(info.canScl.Get(), scaler);
    EXPECT_NE(info.canScl.Get(), nearer);
}

TEST_F(CanvasInfoTest, WithoutAScalerInitRaisesAndTheConversionsGiveZero) {
    SceneObject* loose = world.CreateObject("Loose");
    Component* element = &RectTransform::Ensure(*world.CreateObject("Element", loose));
    game::CanvasInfo info;
    try {
        info.Init(*element);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "You must have CanvasScaler in up of hierarchy!");
    }
    EXPECT_FALSE(info.IsInited());
    // After a failed Init both factors are 0 and neither call throws, so a length multiplied by
    // them collapses to 0.
    EXPECT_EQ(info.pixels2canvas(), 0.f);
    EXPECT_EQ(info.canvas2pixels(), 0.f);
}

}  // namespace
