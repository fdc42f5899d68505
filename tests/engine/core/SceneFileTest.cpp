/*
 * Builds worlds from JSON scene text and checks which mistakes fail the whole load and which are
 * logged while the rest still loads. Most tests pass literal text to SceneFile::Build under the
 * name level.json, then look at the resulting objects and the captured log. The table tests use a
 * new World and a cleared log for each case, so that cases can't affect one another. The last two
 * tests write real files to a temporary directory, point the static Resources paths at it, load
 * from there, and put the paths back at the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "Probe.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneFile.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scene text names components by type, so both classes must be registered before a build.
        // The event list is static and shared by the tests, so it is emptied here too.
        ClassRegistry::Add<test::Probe>();
        ClassRegistry::Add<test::Quiet>();
        test::Events().clear();
    }
    SceneLoadResult Build(const std::string& text) { return SceneFile::Build(world, text, "level.json", false); }
    World world;
    LogCapture log;
};

TEST_F(SceneFileTest, TextThatIsNotJsonFailsWithFileLineAndColumn) {
    SceneLoadResult r = Build("{\n  \"objects\": [\n    {\"name\": \"a\",}\n  ]\n}");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("level.json: not valid JSON at line 3, column 18"), std::string::npos) << r.error;
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "level.json: not valid JSON at line 3"));
}

TEST_F(SceneFileTest, TruncatedAndEmptyTextsFailCleanly) {
    // Nothing at all, an opening brace alone, and text cut off inside an array: each must give an
    // error result and not a partial scene.
    for (const char* text : {"", "{", "{\"objects\": [ {\"name\": \"x\""}) {
        SceneLoadResult r = Build(text);
        EXPECT_FALSE(r.ok) << text;
        EXPECT_NE(r.error.find("not valid JSON"), std::string::npos) << text;
    }
}

TEST_F(SceneFileTest, NumberTooLargeForADoubleFailsWithItsPosition) {
    // The number is well formed but too large for a double, so the parser rejects the entire text.
    // Column 33 is the last character of 1e999. Values that fit a double but not the field are
    // handled per field, as the next test shows.
    SceneLoadResult r = Build("{\"objects\": [\n  {\"name\": \"a\", \"rotation\": 1e999}]}");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "level.json: not valid JSON at line 2, column 33: number overflow parsing '1e999'");
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(SceneFileTest, ObjectNumbersOutsideTheirTypeAreErrorsAndKeepTheDefault) {
    struct Case {
        const char* fields;
        const char* expected;
    };
    // The values are legal JSON numbers that don't fit the field. The largest float is about
    // 3.4e38, so 3.5e38 is just over. 4294967296 is 2^32, which a plain cast to 32 bits would turn
    // into 0, the default layer, hiding the mistake. 18446744073709551615 is 2^64 - 1, which would
    // become -1 as a signed 64-bit id.
    const Case cases[] = {
        {R"("position": [1e39, 0])",
         "level.json: object 'a', field 'position': expected a number in the range of a float, got 1e+39"},
        {R"("scale": [1, 2, -1e300])",
         "level.json: object 'a', field 'scale': expected a number in the range of a float, got -1e+300"},
        {R"("rotation": 3.5e38)",
         "level.json: object 'a', field 'rotation': expected degrees (a number in the range of a float)"},
        {R"("layer": 4294967296)",
         "level.json: object 'a', field 'layer': expected a whole number from -2147483648 to 2147483647"},
        {R"("id": 18446744073709551615)",
         "level.json: object 'a': \"id\" must be a whole number from -9223372036854775808 to 9223372036854775807"},
    };
    for (const Case& c : cases) {
        log.Clear();
        World w;
        std::string text = std::string(R"({"objects": [{"name": "a", )") + c.fields + "}]}";
        SceneLoadResult r = SceneFile::Build(w, text, "level.json", false);
        ASSERT_TRUE(r.ok) << c.fields;
        // Compares the full list of errors, so a second message for the same mistake fails the
        // test as well.
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.expected}) << c.fields;
        ASSERT_EQ(r.roots.size(), 1u);
        const Transform& t = r.roots[0]->GetTransform();
        EXPECT_EQ(t.LocalPosition(), Vector3(0, 0, 0));
        // One bad element rejects the whole vector: the scale [1, 2, -1e300] leaves 1, 1, 1 and
        // not 1, 2, 1.
        EXPECT_EQ(t.LocalScale(), Vector3(1, 1, 1));
        EXPECT_EQ(t.LocalRotation(), 0.0f);
        EXPECT_EQ(r.roots[0]->Layer(), 0);
        // What loaded saves to text that loads again without an error.
        std::string saved = SceneFile::Save(w, r.roots).dump();
        // Drops the error of the first load, so that the count below covers only the reload.
        log.Clear();
        World again;
        EXPECT_TRUE(SceneFile::Build(again, saved, "saved.json", false).ok);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << saved;
    }
}

TEST_F(SceneFileTest, DataErrorsAreLoggedWithFileObjectAndFieldAndTheRestLoads) {
    struct Case {
        const char* components;
        const char* expected;
    };
    // Each case breaks one component of the object hero, and the message must name file, object,
    // component and field as far as they apply. The whole-number cases go past both ends of the
    // 32-bit range; -2147483649 is one below the minimum. Elements of a list are counted from 0.
    const Case cases[] = {
        {R"([{"type": "NoSuchThing"}])", "level.json: object 'hero': unknown component type 'NoSuchThing'"},
        {R"([{"type": "Probe", "fields": {"colour": 1}}])",
         "level.json: object 'hero', component Probe, field 'colour': unknown field"},
        {R"([{"type": "Probe", "fields": {"number": "seven"}}])",
         "level.json: object 'hero', component Probe, field 'number': expected a number"},
        {R"([{"type": "Probe", "fields": {"number": 1.5}}])",
         "level.json: object 'hero', component Probe, field 'number': expected a whole number"},
        {R"([{"type": "Probe", "fields": {"number": 4294967296}}])",
         "level.json: object 'hero', component Probe, field 'number': expected a whole number from -2147483648 to "
         "2147483647, got 4294967296"},
        {R"([{"type": "Probe", "fields": {"number": -2147483649}}])",
         "level.json: object 'hero', component Probe, field 'number': expected a whole number from -2147483648 to "
         "2147483647, got -2147483649"},
        {R"([{"type": "Probe", "fields": {"peer": {"ref": 99}}}])",
         "level.json: object 'hero', component Probe, field 'peer': dangling reference: no object or component has "
         "id 99"},
        {R"([{"type": "Probe", "fields": {"peers": [{"ref": 99}, null]}}])",
         "level.json: object 'hero', component Probe, field 'peers': element 0: dangling reference: no object or "
         "component has id 99"},
    };
    for (const Case& c : cases) {
        log.Clear();
        World w;
        // A second, correct object follows the broken one in the same text. Its number 3 shows
        // that loading went on past the error.
        std::string text = std::string(R"({"objects": [{"name": "hero", "components": )") + c.components +
                           R"(}, {"name": "fine", "components": [{"type": "Probe", "fields": {"number": 3}}]}]})";
        SceneLoadResult r = SceneFile::Build(w, text, "level.json", false);
        // Mistakes in the data don't clear ok; only the log tells of them.
        EXPECT_TRUE(r.ok);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected)) << c.expected;
        ASSERT_EQ(r.roots.size(), 2u);
        EXPECT_EQ(r.roots[1]->GetComponent<test::Probe>()->number, 3);
    }
}

TEST_F(SceneFileTest, ComponentFieldMayNameTheObjectThatCarriesTheComponent) {
    // Object a refers to b, which comes later in the text, so references have to be resolved after
    // the objects exist. Id 2 is an object: for peer the loader picks the Probe on it, passing
    // over the Quiet that comes first, and for other it takes the object itself.
    SceneLoadResult r = Build(R"({"objects": [
        {"id": 1, "name": "a", "components": [{"type": "Probe", "fields": {"peer": {"ref": 2}, "other": {"ref": 2}}}]},
        {"id": 2, "name": "b", "components": [{"type": "Quiet"}, {"type": "Probe", "fields": {"label": "b"}}]}]})");
    ASSERT_EQ(r.roots.size(), 2u);
    auto* pa = r.roots[0]->GetComponent<test::Probe>();
    EXPECT_EQ(pa->peer.Get(), r.roots[1]->GetComponent<test::Probe>());
    EXPECT_EQ(pa->other.Get(), r.roots[1]);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SceneFileTest, WrongKindOfReferenceIsAnError) {
    // Id 3 names the Quiet component directly. The loader then doesn't search the object for a
    // fitting component, although it does carry a Probe.
    Build(R"({"objects": [
        {"id": 1, "name": "a", "components": [{"id": 3, "type": "Quiet"}, {"type": "Probe", "fields": {"peer": {"ref": 3}}}]}]})");
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error,
                                      "field 'peer': the reference names Quiet on object 'a', which is not of the "
                                      "field's type"));
}

TEST_F(SceneFileTest, BindingsLoadAndBadBindingsAreReported) {
    // Of the three calls the first is right, the second names an unknown operation and the third
    // passes text where SetNumber takes an int. Calls are counted from 0, so Fly is call 1.
    SceneLoadResult r = Build(R"({"objects": [
        {"id": 1, "name": "btn", "components": [
            {"id": 2, "type": "Probe"},
            {"type": "Quiet", "fields": {"onClick": [
                {"target": {"ref": 2}, "operation": "SetNumber", "argument": 4},
                {"target": {"ref": 2}, "operation": "Fly"},
                {"target": {"ref": 2}, "operation": "SetNumber", "argument": "four"}]}}]}]})");
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "field 'onClick': call 1: Probe on object 'btn' has no bindable operation Fly"));
    auto* quiet = r.roots[0]->GetComponent<test::Quiet>();
    // Bad calls are dropped one by one and the good one stays, so Invoke sets the number to 4.
    ASSERT_EQ(quiet->onClick.PersistentCalls().size(), 1u);
    quiet->onClick.Invoke();
    EXPECT_EQ(r.roots[0]->GetComponent<test::Probe>()->number, 4);
}

TEST_F(SceneFileTest, SceneLoadingRunsBuiltHooksBeforeWakingAndTemplatesAreCopiedNotWoken) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    fs::path dir = fs::temp_directory_path() / ("pavlette_scene_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Scenes");
    fs::create_directories(dir / "Resources" / "Templates");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before anything reads it.
    std::ofstream(dir / "Resources" / "Templates" / "Hat.json")
        << R"({"objects": [{"name": "Hat", "position": [1, 2, 0], "components": [{"type": "Probe", "fields": {"label": "hat"}}]}]})";
    // The template is used in two ways: the field other refers to the template itself, while the
    // child entry places a copy of it under a new name.
    std::ofstream(dir / "Scenes" / "Main.json") << R"({"objects": [
        {"name": "root", "components": [{"type": "Probe", "fields": {"label": "root", "other": {"template": "Templates/Hat"}}}],
         "children": [{"template": "Templates/Hat", "name": "placedHat"}]}]})";
    fs::path oldAssets = Resources::AssetsDir();
    Resources::SetAssetsDir(dir);
    Resources::SetRoot(dir / "Resources");

    std::vector<std::string> atHook;
    world.AddSceneBuiltHook([&](World&, const std::vector<SceneObject*>& roots) {
        // Takes a copy of the events recorded so far. It must be empty, as the hook runs after the
        // objects are built but before any Awake.
        atHook = test::Events();
        ASSERT_EQ(roots.size(), 1u);
    });
    ASSERT_TRUE(world.LoadScene("Main"));
    EXPECT_TRUE(atHook.empty());
    // One hat wakes, the placed copy, after its parent. Waking the template too would add a second
    // pair of hat events.
    EXPECT_EQ(test::Events(), (std::vector<std::string>{"root:Awake", "root:OnEnable", "hat:Awake", "hat:OnEnable"}));
    SceneObject* root = world.Find("root");
    ASSERT_NE(root, nullptr);
    SceneObject* placed = root->GetTransform().Find("placedHat")->GetSceneObject();
    EXPECT_EQ(placed->GetTransform().LocalPosition(), Vector3(1, 2, 0));
    SceneObject* hatTemplate = root->GetComponent<test::Probe>()->other.Get();
    ASSERT_NE(hatTemplate, nullptr);
    EXPECT_TRUE(hatTemplate->IsTemplate());
    EXPECT_FALSE(hatTemplate->GetComponent<test::Probe>()->IsAwake());
    EXPECT_EQ(SceneFile::LoadTemplate(world, "Templates/Hat"), hatTemplate);  // loaded once

    // The paths are static, so without this later tests would look in the directory removed below.
    Resources::SetAssetsDir(oldAssets);
    Resources::SetRoot(oldAssets / "Resources");
    fs::remove_all(dir);
}

TEST_F(SceneFileTest, BackgroundLoadWaitsForActivationThenReplacesTheScene) {
    fs::path dir = fs::temp_directory_path() / ("pavlette_async_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Scenes");
    std::ofstream(dir / "Scenes" / "Next.json")
        << R"({"objects": [{"name": "next", "components": [{"type": "Probe", "fields": {"label": "next"}}]}]})";
    fs::path oldAssets = Resources::AssetsDir();
    Resources::SetAssetsDir(dir);
    // Stands for the old scene: it must survive until activation and be gone after it.
    world.CreateObject("old");
    auto op = SceneFile::LoadSceneAsync(world, "Next");
    // Set before the first step, so the scene can't become active ahead of the checks.
    op->allowSceneActivation = false;
    // The sleep gives the background load time and the steps let the world follow it. The limit of
    // 2000 rounds turns a load that hangs into a failed check instead of an endless loop.
    for (int i = 0; i < 2000 && op->Progress() < 0.9f; ++i) {
        world.Step(0.016);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    // One more step shows that the load stays at 0.9 and the old scene stays in place while
    // activation is held back.
    world.Step(0.016);
    EXPECT_FALSE(op->IsDone());
    EXPECT_NE(world.Find("old"), nullptr);
    op->allowSceneActivation = true;
    // A single step both removes the old scene and brings in the new one.
    world.Step(0.016);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_EQ(world.Find("old"), nullptr);
    EXPECT_NE(world.Find("next"), nullptr);
    EXPECT_EQ(world.ActiveSceneName(), "Next");
    Resources::SetAssetsDir(oldAssets);
    fs::remove_all(dir);
}

}  // namespace
