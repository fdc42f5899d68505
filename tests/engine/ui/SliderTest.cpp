/*
 * Tests a slider from three sides: pointer input that becomes a value, a value that moves the fill
 * and handle, and changes that are reported to listeners. The fixture's slider spans x 100 to 500,
 * so a press maps to (x - 100) / 400 of the range. Code listeners write into `changes`, while the
 * scene tests build bindings from JSON and watch a Meter receive them. The value must be moved
 * away from the press point where a jump is expected, because a press on the handle keeps the
 * value.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneFile.h"
#include "engine/log/Log.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

// The receiver of bound slider calls.
class Meter : public Component {
    ENGINE_CLASS(Meter, Component)
public:
    // The start value lies outside what the tests send, so it shows whether SetLevel was called.
    float level = -1;
    int pings = 0;
    void SetLevel(float v) { level = v; }
    void Ping() { ++pings; }

private:
    static void Reflect(ClassBuilder<Meter>& b) {
        // Registration by name is what lets the JSON bindings below find "SetLevel" and "Ping".
        // One takes a float and the other nothing, which covers both kinds of call.
        b.Field("level", &Meter::level, CanBeNegative)
            .Operation("SetLevel", &Meter::SetLevel)
            .Operation("Ping", &Meter::Ping);
    }
};

// A slider over 100..500 × 100..140 whose handle slides over the whole width, and a fill.
class SliderTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        es = MakeEventSystem(10);
        Canvas* canvas = MakeCanvas("Canvas");
        UiImage* background = MakeImage("Slider", canvas->GetSceneObject(), {100, 100, 400, 40});
        slider = background->GetSceneObject()->AddComponent<Slider>();
        RectTransform* fillArea = Stretched("FillArea", background->GetSceneObject());
        fill = Stretched("Fill", fillArea->GetSceneObject());
        RectTransform* handleArea = Stretched("HandleArea", background->GetSceneObject());
        handle = world.CreateObject("Handle", handleArea->GetSceneObject())->AddComponent<RectTransform>();
        // The handle is 20 wide and centred on the value, so it covers 10 units to each side; the
        // grabbing test relies on this.
        handle->SetSizeDelta({20, 40});
        handle->GetSceneObject()->AddComponent<UiImage>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        // The listener keeps the order and number of notifications, not just the last value.
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    RectTransform* Stretched(const std::string& name, SceneObject* parent) {
        auto* rt = world.CreateObject(name, parent)->AddComponent<RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
        return rt;
    }
    void Drag(float fromX, float toX) {
        es->ProcessPointer(Down({fromX, 120}));
        es->ProcessPointer(Move({toX, 120}));
        es->ProcessPointer(Up({toX, 120}));
    }
    EventSystem* es = nullptr;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointer) {
    struct Case {
        const char* what;
        SliderDirection direction;
        float minValue, maxValue;
        bool wholeNumbers;
        float pressX, dragX;  // screen x; the slider spans 100..500
        float afterPress, afterDrag;
    };
    // With range 0..2, a press at 200 is a quarter of the way and gives 0.5; from right to left
    // the same press is three quarters and gives 1.5. In -10..10, x 110 gives -10 + 0.025 × 20 =
    // -9.5. Whole numbers turn 4.4 into 4 and 4.6 into 5. A minimum above the maximum interpolates
    // downwards: 2 - 0.25 × 2 = 1.5.
    const Case cases[] = {
        {"quarter, then three quarters", SliderDirection::LeftToRight, 0, 2, false, 200, 400, 0.5f, 1.5f},
        {"dragged past the end clamps", SliderDirection::LeftToRight, 0, 2, false, 450, 900, 1.75f, 2},
        {"dragged past the start clamps", SliderDirection::LeftToRight, 0, 2, false, 150, -50, 0.25f, 0},
        {"offset range", SliderDirection::LeftToRight, -10, 10, false, 300, 110, 0, -9.5f},
        {"whole numbers round", SliderDirection::LeftToRight, 0, 10, true, 100 + 400 * 0.44f,
         100 + 400 * 0.46f, 4, 5},
        {"right to left", SliderDirection::RightToLeft, 0, 2, false, 200, 500, 1.5f, 0},
        {"reversed range", SliderDirection::LeftToRight, 2, 0, false, 200, 400, 1.5f, 0.5f},
    };
    for (const Case& c : cases) {
        slider->direction = c.direction;
        slider->wholeNumbers = c.wholeNumbers;
        slider->SetMinValue(c.minValue);
        slider->SetMaxValue(c.maxValue);
        // Starting at the minimum moves the handle to its end of the track, clear of the press
        // points. Otherwise a press could land on the handle left by the previous case and not set
        // the value.
        slider->SetValueWithoutNotify(c.minValue);
        es->ProcessPointer(Down({c.pressX, 120}));
        EXPECT_NEAR(slider->Value(), c.afterPress, 1e-4) << c.what;
        es->ProcessPointer(Move({c.dragX, 120}));
        EXPECT_NEAR(slider->Value(), c.afterDrag, 1e-4) << c.what;
        // The release ends the drag, so the next case begins with a press of its own.
        es->ProcessPointer(Up({c.dragX, 120}));
    }
}

TEST_F(SliderTest, VerticalSliderFollowsY) {
    RectTransform& rt = *slider->GetSceneObject()->GetComponent<RectTransform>();
    // The track now runs along y from 100 to 500, so a press at y 400 is 0.75 from the bottom and
    // 0.25 from the top.
    rt.SetSizeDelta({40, 400});  // 100..140 × 100..500
    slider->direction = SliderDirection::BottomToTop;
    es->ProcessPointer(Down({120, 400}));
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4);
    es->ProcessPointer(Up({120, 400}));
    slider->direction = SliderDirection::TopToBottom;
    slider->SetValueWithoutNotify(0);  // handle away to the top, so the press is not on it
    es->ProcessPointer(Down({120, 400}));
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4);
}

TEST_F(SliderTest, ChangesNotifyWithTheNewValueOnlyWhenItChanges) {
    slider->SetMaxValue(2);
    slider->SetValue(1);
    slider->SetValue(1);
    slider->SetValue(5);  // clamped to 2
    slider->SetValue(7);  // still 2: no change
    slider->SetValueWithoutNotify(0.5f);
    // NaN differs from any number, even itself, so a plain comparison would count it as a change.
    // It must neither replace the value nor notify.
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(changes, (std::vector<float>{1, 2}));
    EXPECT_EQ(slider->Value(), 0.5f);
    // Narrowing the range pulls the value in and says so.
    slider->SetMaxValue(0.25f);
    EXPECT_EQ(slider->Value(), 0.25f);
    // The value was 0.5 before the maximum dropped to 0.25, so the clamp is a real change and is
    // reported although SetValue was not called.
    EXPECT_EQ(changes.back(), 0.25f);
    changes.clear();
    // Pressing where the value already is changes nothing.
    slider->SetMaxValue(1);
    slider->SetValueWithoutNotify(0.5f);
    // Drops whatever the set-up above recorded, so that the list shows the press and release
    // alone. Value 0.5 lies at x 300, exactly where the press goes.
    changes.clear();
    es->ProcessPointer(Down({300, 120}));
    es->ProcessPointer(Up({300, 120}));
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    slider->SetMaxValue(2);
    slider->SetValue(0.5f);
    // Value 0.5 in 0..2 is a quarter of the track. The fill stretches from anchor 0 to 0.25 and
    // the handle sits at 100 + 0.25 × 400 = 200.
    EXPECT_EQ(fill->AnchorMax().x, 0.25f);
    EXPECT_EQ(fill->AnchorMin().x, 0);
    EXPECT_EQ(handle->AnchorMin().x, 0.25f);
    EXPECT_NEAR(handle->GetWorldRect().Center().x, 200, 1e-3);
    EXPECT_NEAR(fill->GetWorldRect().XMax(), 200, 1e-3);
    slider->direction = SliderDirection::RightToLeft;
    slider->SetValue(1.5f);
    // From right to left, 1.5 of 2 is three quarters counted from the right end, so the fill
    // covers 0.25 to 1 and the handle is again at x 200.
    EXPECT_EQ(fill->AnchorMin().x, 0.25f);
    EXPECT_EQ(fill->AnchorMax().x, 1);
    EXPECT_NEAR(handle->GetWorldRect().Center().x, 200, 1e-3);
}

TEST_F(SliderTest, GrabbingTheHandleOffCentreDoesNotJump) {
    slider->SetValue(0.5f);  // handle centred on x 300
    // The handle covers 290 to 310, so this press grabs it 5 units right of its centre. That
    // distance is kept while dragging: at 345 the centre is at 340, which is 240 / 400 = 0.6.
    es->ProcessPointer(Down({305, 120}));
    EXPECT_EQ(slider->Value(), 0.5f);
    es->ProcessPointer(Move({345, 120}));
    EXPECT_NEAR(slider->Value(), 0.6f, 1e-4);
    es->ProcessPointer(Up({345, 120}));
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointer) {
    slider->SetInteractable(false);
    // Without the block this would press a quarter of the way along and drag to three quarters, so
    // an untouched value and an empty list are meaningful.
    Drag(200, 400);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, SceneBindingsPassTheValueOrTheirOwnArgumentAndFollowCopies) {
    // The type must be registered before the scene is built, because the JSON names it as "Meter".
    ClassRegistry::Add<Meter>();
    LogCapture log;
    // The three calls differ in kind: SetLevel without an argument takes the slider's value, Ping
    // takes nothing, and the last SetLevel has its own 0.25. Ping targets id 1, the object itself
    // rather than its Meter, so the operation has to be found on one of the object's components.
    const char* text = R"({"objects": [
        {"id": 1, "name": "Tint", "components": [{"id": 2, "type": "Meter"}], "children": [
          {"id": 3, "name": "Slider", "components": [
            {"id": 4, "type": "Slider", "fields": {"maxValue": 2, "value": 1, "onValueChanged": [
                {"target": {"ref": 2}, "operation": "SetLevel"},
                {"target": {"ref": 1}, "operation": "Ping"},
                {"target": {"ref": 2}, "operation": "SetLevel", "argument": 0.25}]}}]}]}]})";
    SceneLoadResult r = SceneFile::Build(world, text, "tint.json", false);
    ASSERT_TRUE(r.ok) << r.error;
    world.Wake(*r.roots[0]);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    auto* loaded = r.roots[0]->GetComponentInChildren<Slider>();
    auto* meter = r.roots[0]->GetComponent<Meter>();
    ASSERT_EQ(loaded->onValueChanged.PersistentCalls().size(), 3u);
    // What decides is the missing "argument": call 0 passes the value on, call 2 sends its fixed
    // number.
    EXPECT_TRUE(loaded->onValueChanged.PersistentCalls()[0].passValue);
    EXPECT_FALSE(loaded->onValueChanged.PersistentCalls()[2].passValue);

    // Only the first call takes the value; the static argument comes last and wins.
    loaded->onValueChanged.PersistentCalls().pop_back();
    // The third call was removed first, since it would run after the others and leave the level at
    // 0.25.
    loaded->SetValue(1.5f);
    EXPECT_EQ(meter->level, 1.5f);
    // One ping for one SetValue also shows that loading the stored value 1 and waking the scene
    // did not fire the calls.
    EXPECT_EQ(meter->pings, 1);

    // The copy's bindings must point at the copy's own Meter. Changing the copied slider therefore
    // reaches level 0.75 there, while the original stays at 1.5.
    SceneObject* copy = world.Instantiate(*r.roots[0]);
    copy->GetComponentInChildren<Slider>()->SetValue(0.75f);
    EXPECT_EQ(copy->GetComponent<Meter>()->level, 0.75f);
    EXPECT_EQ(meter->level, 1.5f);

    // Saved and read back, the calls keep their kind.
    nlohmann::json saved = SceneFile::Save(world, {r.roots[0]});
    const auto& calls = saved["objects"][0]["children"][0]["components"][0]["fields"]["onValueChanged"];
    ASSERT_EQ(calls.size(), 2u);
    // A call that passes the value is saved without an argument; writing one would turn it into a
    // fixed-argument call when read back.
    EXPECT_FALSE(calls[0].contains("argument"));
}

TEST_F(SliderTest, BadBindingsAreReportedAndTheRestLoads) {
    ClassRegistry::Add<Meter>();
    LogCapture log;
    // Call 0 names an unknown operation, call 1 gives text where a number is needed, and call 2
    // refers to an id that no object has. Call 3 is correct and comes last, so it survives only if
    // the earlier errors do not end the loading.
    const char* text = R"({"objects": [
        {"id": 1, "name": "Tint", "components": [{"id": 2, "type": "Meter"}], "children": [
          {"id": 3, "name": "Slider", "components": [
            {"id": 4, "type": "Slider", "fields": {"onValueChanged": [
                {"target": {"ref": 2}, "operation": "NoSuchThing"},
                {"target": {"ref": 2}, "operation": "SetLevel", "argument": "high"},
                {"target": {"ref": 99}, "operation": "SetLevel"},
                {"target": {"ref": 2}, "operation": "SetLevel"}]}}]}]}]})";
    SceneLoadResult r = SceneFile::Build(world, text, "tint.json", false);
    // Bad bindings are logged as errors but do not make the load itself fail. The messages carry
    // the file name and the call's index so that the entry can be found.
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "tint.json"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "call 0: "));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "has no bindable operation NoSuchThing"));
    auto* loaded = r.roots[0]->GetComponentInChildren<Slider>(true);
    // The remaining call is the former call 3, now at index 0; it has no argument and so takes the
    // slider's value.
    ASSERT_EQ(loaded->onValueChanged.PersistentCalls().size(), 1u);
    EXPECT_TRUE(loaded->onValueChanged.PersistentCalls()[0].passValue);
}

}  // namespace
