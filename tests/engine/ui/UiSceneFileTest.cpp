/*
 * Builds interface trees from scene text and checks that the loaded components really work
 * together. The first test loads a good scene, wakes it, copies a button and sends pointer samples
 * through the event system until the clicks arrive at the Screen component. The second loads a
 * scene with bad fields and expects a logged error for each, with defaults left in their place.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneFile.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"

using namespace engine;

namespace {

// The screen controller the buttons report to, as a dress-up screen's item buttons do.
class Screen : public Component {
    ENGINE_CLASS(Screen, Component)
public:
    std::vector<std::string> pressed;
    // A missing argument is written down as "null", so it shows in the comparison instead of
    // crashing the test.
    void OnItemBtnPressed(SceneObject* button) { pressed.push_back(button ? button->Name() : "null"); }

private:
    static void Reflect(ClassBuilder<Screen>& b) {
        // Scene text finds the method by this string, so it must equal the "operation" value in
        // SCENE.
        b.Operation("OnItemBtnPressed", &Screen::OnItemBtnPressed);
    }
};

// Ids link the parts: the click's target, 2, is the Screen component on the canvas, and its
// argument, 4, is the button's own object.
const char* SCENE = R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [
     {"type": "Canvas", "fields": {"sortingOrder": 2}},
     {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [500, 400],
                                         "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 1}},
     {"id": 2, "type": "Screen"}],
   "children": [
     {"id": 3, "name": "Panel", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "anchoredPosition": [10, 10], "sizeDelta": [200, 100]}}],
      "children": [
        {"id": 4, "name": "BtnItem0", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                "sizeDelta": [50, 50]}},
           {"type": "UiImage", "fields": {"type": "Filled", "fillMethod": "Radial360", "fillAmount": 0.5}},
           {"type": "Button", "fields": {"onClick": [
               {"target": {"ref": 2}, "operation": "OnItemBtnPressed", "argument": {"ref": 4}}]}}]}]}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem", "fields": {"pixelDragThreshold": 20}}]}]})";

class UiSceneFileTest : public ui_test::UiFixture {};

TEST_F(UiSceneFileTest, InterfaceTreesLoadFromSceneDataAndCopiedButtonsReportThemselves) {
    // Must come before Build, which looks up the type name "Screen"; the fixture registers only
    // the engine's interface classes.
    ClassRegistry::Add<Screen>();
    LogCapture log;
    SceneLoadResult r = SceneFile::Build(world, SCENE, "menu.json", false);
    ASSERT_TRUE(r.ok) << r.error;
    for (SceneObject* root : r.roots) world.Wake(*root);
    // Checked after waking, so errors from both loading and waking count. The message is evaluated
    // only on failure, when the list has a first entry.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error).front();

    auto* canvas = r.roots[0]->GetComponent<Canvas>();
    EXPECT_EQ(canvas->sortingOrder, 2);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);  // 800 high screen, 400 high reference
    SceneObject* original = world.Find("BtnItem0");
    auto* image = original->GetComponent<UiImage>();
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(image->FillAmount(), 0.5f);
    // Panel offset 10 and button offset 0, times the scale of 2, give 20; the size is 50 × 2 =
    // 100.
    EXPECT_EQ(original->GetComponent<RectTransform>()->GetScreenRect(), Rect(20, 20, 100, 100));
    auto* es = world.FindObjectOfType<EventSystem>();
    EXPECT_EQ(es->pixelDragThreshold, 20);
    // From here on only the samples given to ProcessPointer count, not the machine's real pointer.
    es->SetReadsInput(false);

    // A copy placed beside the original, as list code makes buttons.
    SceneObject* copy = world.Instantiate(*original, original->Parent());
    copy->SetName("BtnItem1");
    copy->GetComponent<RectTransform>()->SetLocalPosition(
        original->GetComponent<RectTransform>()->LocalPosition() + Vector2(60, 0));
    // 60 canvas units are 120 pixels on screen, so x goes from 20 to 140.
    EXPECT_EQ(copy->GetComponent<RectTransform>()->GetScreenRect(), Rect(140, 20, 100, 100));

    auto* screen = r.roots[0]->GetComponent<Screen>();
    // The buttons cover x from 20 to 120 and from 140 to 240. The third point, 130, falls in the
    // gap and must press nothing.
    for (Vector2 p : {Vector2(50, 50), Vector2(150, 50), Vector2(130, 50)}) {
        es->ProcessPointer(Down(p));
        es->ProcessPointer(Up(p));
    }
    // The second name shows that the copy's argument now points to the copy itself, while its
    // target is still the Screen outside the copied part.
    EXPECT_EQ(screen->pressed, (std::vector<std::string>{"BtnItem0", "BtnItem1"}));
}

TEST_F(UiSceneFileTest, BadInterfaceFieldsAreReportedAndTheRestLoads) {
    LogCapture log;
    const char* text = R"({"objects": [{"name": "Canvas", "components": [
        {"type": "Canvas"},
        {"type": "CanvasScaler", "fields": {"screenMatchMode": "Stretch", "referenceResolution": [1, 2, 3]}}],
      "children": [{"name": "Img", "components": [{"type": "UiImage", "fields": {"sprite": {"resource": "Nope/none"}}}]}]}]})";
    SceneLoadResult r = SceneFile::Build(world, text, "bad.json", false);
    // Bad field values are logged but do not fail the load.
    ASSERT_TRUE(r.ok);
    world.Wake(*r.roots[0]);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "field 'screenMatchMode': unknown value \"Stretch\""));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "field 'referenceResolution'"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "field 'sprite'"));
    auto* scaler = r.roots[0]->GetComponent<CanvasScaler>();
    // The refused values leave the scaler's defaults in place, and the unknown resource leaves the
    // sprite null.
    EXPECT_EQ(scaler->screenMatchMode, ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_EQ(scaler->referenceResolution, Vector2(800, 600));
    EXPECT_EQ(world.Find("Img")->GetComponent<UiImage>()->sprite, nullptr);
}

}  // namespace
