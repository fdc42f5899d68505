/*
 * Builds small JSON scenes in a World and checks how a SceneContext fills its container, injects
 * the scene's components and hands over to the frame loop. Scene hooks run first, then Awake, and
 * the initialise pass comes at the start of the first Step. Probe classes write to a shared
 * journal, whose lines prove order and counts. The bindings are static state on DiTestInstaller,
 * so they must be set before a scene is built. A second fixture loads scenes from disk to check
 * how long services live when a scene or a whole world goes away.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DiProbes.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/di/DiContainer.h"
#include "engine/di/RegisterDiClasses.h"
#include "engine/di/SceneContext.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

using namespace engine;
using namespace ditest;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// The context lists its installers out of their order on the object, so the list decides.
const char* const MAIN_SCENE = R"({"objects": [
    {"id": 1, "name": "Context", "components": [
        {"id": 2, "type": "SceneContext", "fields": {"installers": [{"ref": 4}, {"ref": 3}]}},
        {"id": 3, "type": "DiTestInstaller", "fields": {"label": "second"}},
        {"id": 4, "type": "DiTestInstaller", "fields": {"label": "first"}}]},
    {"id": 5, "name": "Screen", "components": [{"id": 6, "type": "DiConsumer", "fields": {"label": "screen"}}],
     "children": [{"id": 7, "name": "Popup", "active": false,
                   "components": [{"id": 8, "type": "DiConsumer", "fields": {"label": "popup"}}]}]}]})";

// Splits the bindings by installer label, so a scene with only a "first" installer gets the
// greeter and no Init1. NonLazy has the greeter made once the installers have run, without waiting
// for a Resolve.
void GreeterAndInit(DiContainer& c, const std::string& label) {
    if (label == "first") c.BindInterfacesAndSelfTo<Greeter, IGreeter, INamed>().NonLazy();
    if (label == "second") c.BindInterfacesTo<Init<1>, IInitializable>();
}

// Counts exact matches of the whole line, so "screen Start" does not also count "screen Started".
int CountOf(const Lines& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Gives each test its own World with the scene hook in place and a log capture. The tests choose
// the bindings themselves, and must do so before BuildScene because the installers run inside it.
class SceneContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene text names components by type, so the classes must be registered before a
        // scene is built.
        RegisterDiClasses();
        ClassRegistry::Add<DiTestInstaller>();
        ClassRegistry::Add<DiConsumer>();
        ClassRegistry::Add<DiFarewell>();
        ResetCounters();
        // The id is kept so that a test can take the hook out again.
        _hook = SceneContext::InstallSceneHook(world);
    }
    // What SceneFile::LoadScene does with a file's text.
    std::vector<SceneObject*> BuildScene(const std::string& text) {
        SceneLoadResult r = SceneFile::Build(world, text, "main.json", false);
        EXPECT_TRUE(r.ok) << r.error;
        // The hooks come before the wake loop because they install and inject. Swapped, the
        // components would run Awake with no services.
        world.RunSceneBuiltHooks(r.roots);
        for (SceneObject* root : r.roots) world.Wake(*root);
        return r.roots;
    }
    // Gives null both when the object is missing and when it has no context, so a test asserts on
    // the result before relying on it.
    SceneContext* ContextOn(const char* name) {
        SceneObject* o = world.Find(name);
        return o ? o->GetComponent<SceneContext>() : nullptr;
    }
    DiConsumer* Consumer(const char* label) {
        // The true argument takes in inactive objects; without it the popup, which sits on an
        // inactive object, would not be found.
        for (DiConsumer* c : world.FindObjectsOfType<DiConsumer>(true))
            if (c->label == label) return c;
        return nullptr;
    }
    World world;
    LogCapture log;
    int _hook = 0;
};

TEST_F(SceneContextTest, InstallersRunInListOrderAndTheWholeSceneIsInjectedBeforeItWakes) {
    DiTestInstaller::bindings = [](DiContainer& c, const std::string& label) {
        GreeterAndInit(c, label);
        // Adds a consumer that is in no scene file: the container creates it on an object of its
        // own during installation.
        if (label == "first") c.Bind<DiConsumer>().FromNewComponentOnNewObject().NonLazy();
    };
    BuildScene(MAIN_SCENE);
    SceneContext* context = ContextOn("Context");
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->IsInstalled());
    DiContainer& c = *context->Container();
    // Component 4 is listed before component 3, so "first" installs first although it comes later
    // on the object. The container's own consumer is constructed and woken next, then both scene
    // consumers are constructed before the screen wakes. "popup Awake" is absent because its
    // object is inactive.
    EXPECT_EQ(Journal(), (Lines{"install first", "install second", "Greeter made", "consumer Construct",
                                "consumer Awake", "screen Construct", "popup Construct", "screen Awake"}));
    EXPECT_EQ(Consumer("screen")->greeterAtAwake, c.Resolve<IGreeter>());
    // Counted at Awake, so 1 means that Construct had already run and had not run twice.
    EXPECT_EQ(Consumer("screen")->constructCallsAtAwake, 1);
    EXPECT_EQ(Consumer("popup")->greeter, c.Resolve<IGreeter>());
    EXPECT_FALSE(Consumer("popup")->IsAwake());
    // Building a scene only installs and injects. The initialise pass waits for the first Step.
    EXPECT_FALSE(c.HasRunInitializePass());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SceneContextTest, TheInitialisePassRunsOnceBeforeTheScenesFirstStartAndUpdate) {
    DiTestInstaller::bindings = [](DiContainer& c, const std::string& label) {
        GreeterAndInit(c, label);
        if (label == "first") c.Bind<DiConsumer>().FromNewComponentOnNewObject().NonLazy();  // woken first
    };
    BuildScene(MAIN_SCENE);
    // Drops the lines from building, so the journal's front is the first thing the frame itself
    // did.
    Journal().clear();
    world.Step(0.016);
    Lines firstFrame = Journal();
    ASSERT_FALSE(firstFrame.empty());
    // The container's consumer woke before the scene's own components, yet Initialize still has to
    // come ahead of its Start.
    EXPECT_EQ(firstFrame.front(), "Init1 Initialize");
    EXPECT_EQ(CountOf(firstFrame, "consumer Start"), 1);
    EXPECT_EQ(CountOf(firstFrame, "screen Start"), 1);
    EXPECT_EQ(CountOf(firstFrame, "screen Update"), 1);
    EXPECT_EQ(world.Find("SceneContext initialise pass"), nullptr);  // its object went at the frame's end
    EXPECT_TRUE(ContextOn("Context")->Container()->HasRunInitializePass());

    // Two more frames give two updates but no second Initialize, which shows that the pass is not
    // repeated.
    Journal().clear();
    world.Step(0.016);
    world.Step(0.016);
    EXPECT_EQ(CountOf(Journal(), "Init1 Initialize"), 0);
    EXPECT_EQ(CountOf(Journal(), "screen Update"), 2);
}

TEST_F(SceneContextTest, AFailedInstallationIsLoggedAndTheSceneStillRunsUninjected) {
    DiTestInstaller::bindings = [](DiContainer& c, const std::string& label) {
        GreeterAndInit(c, label);
        // The null template makes this binding fail. It sits in the second installer, so the first
        // one's valid bindings are already there, and the failure must still void the whole
        // installation.
        if (label == "second") c.Bind<DiTicker>().FromTemplateCopy(nullptr).NonLazy();
    };
    BuildScene(MAIN_SCENE);
    SceneContext* context = ContextOn("Context");
    const std::string error = "Cannot bind DiTicker from a template copy: the template is missing";
    EXPECT_FALSE(context->IsInstalled());
    EXPECT_EQ(context->InstallError(), error);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              Lines{"SceneContext on object 'Context': the scene's installation failed: " + error});
    // Neither a service nor a Construct call reaches the scene, even though the greeter's own
    // binding was valid.
    EXPECT_EQ(Consumer("screen")->greeter, nullptr);
    EXPECT_EQ(Consumer("screen")->constructCalls, 0);

    world.Step(0.016);
    EXPECT_EQ(CountOf(Journal(), "Init1 Initialize"), 0);
    EXPECT_EQ(CountOf(Journal(), "screen Update"), 1);
    // With nothing installed, no helper object for the pass may be left in the world after the
    // frame.
    EXPECT_EQ(world.Find("SceneContext initialise pass"), nullptr);
}

TEST_F(SceneContextTest, SceneDataProblemsAreLoggedAndTheRestIsInstalled) {
    DiTestInstaller::bindings = GreeterAndInit;
    // Holds two faults at once: a null entry between two good installers, and a second
    // SceneContext on a later root.
    BuildScene(R"({"objects": [
        {"id": 1, "name": "Context", "components": [
            {"id": 2, "type": "SceneContext", "fields": {"installers": [{"ref": 4}, null, {"ref": 3}]}},
            {"id": 3, "type": "DiTestInstaller", "fields": {"label": "second"}},
            {"id": 4, "type": "DiTestInstaller", "fields": {"label": "first"}}]},
        {"id": 5, "name": "Other", "components": [{"id": 6, "type": "SceneContext"}]},
        {"id": 7, "name": "Screen", "components": [{"id": 8, "type": "DiConsumer", "fields": {"label": "screen"}}]}]})");
    // The surplus context is reported before the first one's installers are gone through.
    // Installer numbers count from 0, so the null in the middle is installer 1.
    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        (Lines{"SceneContext on object 'Other' is ignored: the scene already has the SceneContext on object "
               "'Context'",
               "SceneContext on object 'Context': installer 1 is missing"}));
    EXPECT_EQ(ContextOn("Other")->Container(), nullptr);
    EXPECT_EQ(CountOf(Journal(), "install first"), 1);
    EXPECT_EQ(CountOf(Journal(), "install second"), 1);
    EXPECT_EQ(Consumer("screen")->greeterAtAwake, ContextOn("Context")->Container()->Resolve<IGreeter>());
}

TEST_F(SceneContextTest, AnUninstalledHookLeavesScenesAlone) {
    world.RemoveSceneBuiltHook(_hook);
    DiTestInstaller::bindings = GreeterAndInit;
    BuildScene(MAIN_SCENE);
    EXPECT_EQ(ContextOn("Context")->Container(), nullptr);
    // No install or Construct lines appear, only the wake of the one active consumer.
    EXPECT_EQ(Journal(), Lines{"screen Awake"});
}

// Services stay until the old scene has gone entirely: a component destroyed after the context
// (a later root) still reaches its service from OnDestroy. The sanitizers watch the rest.
class SceneChangeTest : public SceneContextTest {
protected:
    // The base SetUp comes first, since it registers the classes that the files name and hooks the
    // world that will load them.
    void SetUp() override {
        SceneContextTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        _dir = fs::temp_directory_path() / ("pavlette_di_scenes_" + std::to_string(::getpid()));
        fs::create_directories(_dir / "Scenes");
        std::ofstream(_dir / "Scenes" / "First.json") << R"({"objects": [
            {"id": 1, "name": "Context", "components": [
                {"id": 2, "type": "SceneContext", "fields": {"installers": [{"ref": 3}]}},
                {"id": 3, "type": "DiTestInstaller", "fields": {"label": "first"}}]},
            {"id": 4, "name": "Leaving", "components": [{"type": "DiFarewell"}]}]})";
        std::ofstream(_dir / "Scenes" / "Second.json") << R"({"objects": [{"name": "Quiet"}]})";
        // The assets directory is static, so the old value is kept for TearDown to put back for
        // later tests.
        _oldAssets = Resources::AssetsDir();
        Resources::SetAssetsDir(_dir);
        DiTestInstaller::bindings = GreeterAndInit;
    }
    void TearDown() override {
        Resources::SetAssetsDir(_oldAssets);
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        fs::remove_all(_dir, ec);
    }
    fs::path _dir;
    fs::path _oldAssets;
};

TEST_F(SceneChangeTest, ServicesOfTheOldSceneLastUntilItsLastObjectIsGone) {
    ASSERT_TRUE(world.LoadScene("First"));
    world.Step(0.016);
    // From here the journal holds only what leaving the first scene causes.
    Journal().clear();
    ASSERT_TRUE(world.LoadScene("Second"));
    // The farewell line needs a living greeter, so the deletion must come second.
    EXPECT_EQ(Journal(), (Lines{"farewell hello", "Greeter deleted"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SceneChangeTest, ServicesOfTheLastSceneLastUntilTheWorldsLastObjectIsGone) {
    {
        World other;
        // The fixture's hook belongs to its own world, so this one needs a hook too.
        SceneContext::InstallSceneHook(other);
        ASSERT_TRUE(other.LoadScene("First"));
        other.Step(0.016);
        Journal().clear();
    }
    // The block has ended, so other is destroyed and no next scene was loaded to trigger the
    // clean-up.
    EXPECT_EQ(Journal(), (Lines{"farewell hello", "Greeter deleted"}));
}

}  // namespace
