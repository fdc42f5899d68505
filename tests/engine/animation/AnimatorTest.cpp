/*
 * Drives Animator components through small worlds and checks the state they are in and the values
 * their clips write. Parameters and Play requests set between updates take effect in the next
 * World::Step, which also advances the clip and writes its curves into Tinted fields and
 * transforms. The first fixture builds its objects in code around one shared controller text; the
 * second loads them from scene JSON and resource files in a temporary directory. Expected numbers
 * follow from linear blending between keys at the time played so far, and captured log lines show
 * how bad input is reported.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AnimationTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/animation/MediaClasses.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

using namespace engine;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A camera close-up toggle, a popup that scales in and out, a badge that goes away over 2 s and
// a pulse: the shapes the game's scenes use.
const char* CONTROLLER = R"({
  "parameters": {"camSize": false, "open": false, "StarExit": false},
  "defaultState": "Normal",
  "states": [
    {"name": "Normal", "clip": {"curves": [
        {"component": "Tinted", "property": "zoom", "keys": [{"time": 0, "value": 8}]}]}},
    {"name": "CloseUp", "clip": {"length": 1, "curves": [
        {"component": "Tinted", "property": "zoom", "keys": [{"time": 0, "value": 8}, {"time": 1, "value": 4}]}]}},
    {"name": "Opening", "clip": {"curves": [
        {"component": "Transform", "property": "localScale", "keys": [{"time": 0, "value": [0, 0, 1]}, {"time": 0.5, "value": [1, 1, 1]}]}]}},
    {"name": "Open"},
    {"name": "Exit", "clip": {"curves": [
        {"path": "Star", "component": "Tinted", "property": "tint", "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 2, "value": [1, 1, 1, 0]}]},
        {"component": "Transform", "property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 2, "value": [0, 0, 1]}]}]}},
    {"name": "Pulse", "clip": {"loop": true, "curves": [
        {"component": "Transform", "property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 2, 1]}, {"time": 1, "value": [1, 1, 1]}]}]}}
  ],
  "transitions": [
    {"from": "*", "to": "Exit", "when": {"StarExit": true}},
    {"from": "Normal", "to": "CloseUp", "when": {"camSize": true}},
    {"from": "CloseUp", "to": "Normal", "when": {"camSize": false}},
    {"from": "Normal", "to": "Opening", "when": {"open": true}},
    {"from": "Opening", "to": "Open", "atEnd": true},
    {"from": "Open", "to": "Normal", "when": {"open": false}},
    {"from": "Opening", "to": "Normal", "when": {"open": false}}
  ]})";

// Parses a controller and turns each reported problem into a test failure, so a typo in the JSON
// shows up as itself and not as a puzzling state or value later on.
std::shared_ptr<AnimatorController> Controller(const char* text) {
    std::vector<std::string> errors;
    auto c = AnimatorController::FromJson(json::parse(text), errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    return c;
}

// A root object "Badge" with a child "Star", set up to match what the curves of CONTROLLER
// address. The raw pointers refer to objects and components created through the world member, so
// they must not be used after their object is destroyed.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs before each test, so these registrations can be repeated within one process.
        RegisterMediaClasses();
        ClassRegistry::Add<test::Tinted>();
        ClassRegistry::Add<test::TintedBadge>();
        root = world.CreateObject("Badge");
        // Both the name and the place matter: the Exit clip looks for the path "Star" below the
        // animator's own object.
        star = world.CreateObject("Star", root);
        tinted = root->AddComponent<test::Tinted>();
        // Curves ask for "Tinted" here although the component is a TintedBadge, so the tests on
        // starTint also cover lookup by parent class.
        starTint = star->AddComponent<test::TintedBadge>();
        animator = root->AddComponent<Animator>();
        animator->SetController(Controller(CONTROLLER));
    }
    // Passes the same amount as real and as game time. Steps of 0.25 s and its multiples are exact
    // in binary, so their sums hit key times such as 0.5 s or 2 s without rounding.
    void Step(double seconds = 0.25) { world.Step(seconds, seconds); }

    World world;
    LogCapture log;
    SceneObject* root = nullptr;
    SceneObject* star = nullptr;
    test::Tinted* tinted = nullptr;
    test::TintedBadge* starTint = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, BoolParametersDriveTransitionsOnTheNextUpdate) {
    // One step of a case: optionally set a parameter, run one update of 0.25 s, then compare the
    // state name. When parameter is null, value is ignored.
    struct Move {
        const char* parameter;  // null: no change before the step
        bool value;
        const char* stateAfterStep;
    };
    struct Case {
        const char* name;
        std::vector<Move> moves;
    };
    // Opening lasts 0.5 s, as its last key says. The update that enters it plays up to 0.25 s, the
    // second reaches 0.5 s but still reports Opening, and the third sees the end and moves to
    // Open. A parameter also keeps its value after firing: camSize stays true, and CloseUp is held
    // because its way back needs false.
    const Case cases[] = {
        {"starts in the default state", {{nullptr, false, "Normal"}}},
        {"close-up on and off",
         {{"camSize", true, "CloseUp"}, {nullptr, false, "CloseUp"}, {"camSize", false, "Normal"}}},
        {"a value that does not match fires nothing",
         {{"camSize", false, "Normal"}, {"open", false, "Normal"}}},
        {"on then off before the update", {{"camSize", true, "Normal"}}},  // overwritten below
        {"popup opens, plays out, closes",
         {{"open", true, "Opening"},
          {nullptr, false, "Opening"},
          {nullptr, false, "Open"},
          {"open", false, "Normal"}}},
        {"popup closed while opening", {{"open", true, "Opening"}, {"open", false, "Normal"}}},
        {"any state wins over the others",
         {{"camSize", true, "CloseUp"}, {"StarExit", true, "Exit"}, {nullptr, false, "Exit"}}},
        {"any state does not re-enter itself", {{"StarExit", true, "Exit"}, {nullptr, false, "Exit"}}},
    };
    for (const Case& c : cases) {
        // A new world for each case, since parameters and the current state would otherwise carry
        // over from one case to the next. The fixture's own objects play no part here.
        World w;
        SceneObject* o = w.CreateObject("Badge");
        // Gives the Star curve of Exit a target in the cases that reach that state.
        w.CreateObject("Star", o)->AddComponent<test::TintedBadge>();
        o->AddComponent<test::Tinted>();
        auto* a = o->AddComponent<Animator>();
        a->controller = Controller(CONTROLLER);
        // Matched by the case's text, so renaming that case in the table without changing this
        // line would leave camSize true, and the step would end in CloseUp instead of Normal.
        bool flickerCase = std::string(c.name) == "on then off before the update";
        for (const Move& m : c.moves) {
            // Read before the parameters change, to prove that SetBool by itself does not switch
            // states.
            const std::string before = a->CurrentStateName();
            if (m.parameter) a->SetBool(m.parameter, m.value);
            // Undoes the true set just above within the same frame. The update looks at the values
            // as they are then, so the short change leaves no trace.
            if (flickerCase) a->SetBool("camSize", false);
            EXPECT_EQ(a->CurrentStateName(), before) << c.name << ": nothing happens before the update";
            w.Step(0.25, 0.25);
            EXPECT_EQ(a->CurrentStateName(), m.stateAfterStep) << c.name;
        }
    }
}

TEST_F(AnimatorTest, AnExitAfterTwoSecondsOfGameTimeEndsExactlyOnTheLastKeys) {
    // Spends 0.25 s in Normal first. That time must not count towards Exit: if it did, alpha would
    // be 0.625 after the next step instead of 0.75.
    Step();
    animator->SetBool("StarExit", true);
    Step(0.5);  // enters Exit and plays 0.5 s
    // Alpha falls from 1 to 0 over 2 s, so 0.5 s gives 1 - 0.5 / 2 = 0.75. The root's scale runs
    // on the same times.
    EXPECT_NEAR(starTint->tint.a, 0.75f, 1e-5);
    EXPECT_NEAR(root->GetTransform().LocalScale().x, 0.75f, 1e-5);
    Step(1.0);
    EXPECT_NEAR(starTint->tint.a, 0.25f, 1e-5);
    Step(0.5);
    // Compared exactly, not nearly: 0.5 + 1 + 0.5 is 2 s, the time of the last key, and there the
    // key's own value must come out with no blending error left.
    EXPECT_EQ(starTint->tint.a, 0);
    EXPECT_EQ(root->GetTransform().LocalScale(), Vector3(0, 0, 1));
    Step(3);  // a clip that does not loop holds its end
    EXPECT_EQ(starTint->tint.a, 0);
    EXPECT_EQ(animator->CurrentStateName(), "Exit");
}

TEST_F(AnimatorTest, LoopingClipWrapsWhileClampedClipHolds) {
    // Pulse has no transition leading to it, so Play is the way in. It also has none of its own
    // leading out, so it keeps looping while StarExit is false.
    animator->Play("Pulse");
    Step(0.25);
    EXPECT_NEAR(root->GetTransform().LocalScale().x, 1.5f, 1e-5);
    Step(0.25);
    EXPECT_NEAR(root->GetTransform().LocalScale().x, 2.f, 1e-5);
    Step(0.75);  // 1.25 s: a quarter into the second pulse
    EXPECT_NEAR(root->GetTransform().LocalScale().x, 1.5f, 1e-5);

    animator->SetBool("camSize", true);  // or CloseUp would go back to Normal
    animator->Play("CloseUp");
    Step(0.5);
    EXPECT_NEAR(tinted->zoom, 6, 1e-5);
    // 2.5 s in total, well past the clip's length of 1 s. Without a loop the time stays at the
    // end, so zoom is exactly the last key's 4.
    Step(2);
    EXPECT_EQ(tinted->zoom, 4);
}

// Two animators share a controller and a world but follow different clocks. The first argument of
// World::Step is real time, the second game time.
TEST_F(AnimatorTest, UnscaledTimeRunsWhileTheGameIsPaused) {
    SceneObject* other = world.CreateObject("Other");
    auto* otherTint = other->AddComponent<test::Tinted>();
    auto* scaled = other->AddComponent<Animator>();
    scaled->controller = animator->controller;
    animator->useUnscaledTime = true;
    for (Animator* a : {animator, scaled}) {
        // Keeps the CloseUp to Normal transition from firing in the second step, which would end
        // the clip early.
        a->SetBool("camSize", true);
        a->Play("CloseUp");
    }
    world.Step(0.5, 0);  // real time passes, game time does not
    EXPECT_NEAR(tinted->zoom, 6, 1e-5);
    // With no game time passed, the scaled animator is still at the first key, whose value 8 is
    // also the field's default.
    EXPECT_EQ(otherTint->zoom, 8);
    world.Step(0.25, 0.25);
    // 0.75 s of real time gives 8 - 4 * 0.75 = 5, while the scaled animator has played just the
    // 0.25 s of game time and is at 7.
    EXPECT_NEAR(tinted->zoom, 5, 1e-5);
    EXPECT_NEAR(otherTint->zoom, 7, 1e-5);
}

// Speed multiplies the step: 0.25 s at speed 2 plays 0.5 s of the clip, so zoom is 6. At speed 0
// the clip time stands still and the value stays at 6.
TEST_F(AnimatorTest, SpeedScalesPlaybackAndZeroFreezes) {
    animator->speed = 2;
    animator->SetBool("camSize", true);
    animator->Play("CloseUp");
    Step(0.25);
    EXPECT_NEAR(tinted->zoom, 6, 1e-5);
    animator->speed = 0;
    Step(0.25);
    EXPECT_NEAR(tinted->zoom, 6, 1e-5);
}

// One clip with a curve for each kind of value, sampled halfway between its keys, so that a mix-up
// between components of a vector or between targets shows in the numbers.
TEST_F(AnimatorTest, WritesEveryAnimatableKindOfFieldAndTheTransform) {
    auto clip = test::Clip(json::parse(R"({"curves": [
        {"component": "Tinted", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
        {"component": "Tinted", "property": "zoom", "keys": [{"time": 0, "value": 8}, {"time": 1, "value": 4}]},
        {"component": "Tinted", "property": "shown", "keys": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]},
        {"component": "Tinted", "property": "size", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [2, 4]}]},
        {"component": "Tinted", "property": "offset", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 4, 6]}]},
        {"path": "Star", "component": "Tinted", "property": "tint", "keys": [{"time": 0, "value": [0, 0, 0, 0]}, {"time": 1, "value": [1, 1, 1, 1]}]},
        {"component": "Transform", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 0, 0]}]},
        {"component": "Transform", "property": "localRotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]},
        {"path": "Star", "component": "Transform", "property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 1]}]}]})"));
    auto c = std::make_shared<AnimatorController>();
    // No default state is named, so the one state added here is what the animator starts in.
    c->AddState("All", clip);
    animator->SetController(c);
    // Most targets are simply the midpoint of their two keys, for example size from (0, 0) to (2,
    // 4) gives (1, 2).
    Step(0.5);
    EXPECT_NEAR(tinted->alpha, 0.5f, 1e-5);
    EXPECT_NEAR(tinted->zoom, 6, 1e-5);
    // A bool cannot blend, so it switches at its key. The key at 0.5 s already counts when the
    // time is exactly 0.5 s.
    EXPECT_FALSE(tinted->shown);
    EXPECT_EQ(tinted->size, Vector2(1, 2));
    EXPECT_EQ(tinted->offset, Vector3(1, 2, 3));
    EXPECT_EQ(starTint->tint, Color(0.5f, 0.5f, 0.5f, 0.5f)) << "found through its parent class's name";
    EXPECT_EQ(tinted->tint, Color::White()) << "the root's own Tinted is not the target";
    EXPECT_EQ(root->GetTransform().LocalPosition(), Vector3(5, 0, 0));
    // The transform's rotation is a single number here, so the curve has plain float keys: halfway
    // from 0 to 90 is 45.
    EXPECT_EQ(root->GetTransform().LocalRotation(), 45);
    EXPECT_EQ(star->GetTransform().LocalScale(), Vector3(2, 2, 1));
    // A curve without a usable target logs a warning, so an empty log shows that all nine were
    // bound.
    EXPECT_TRUE(log.Lines().empty());
}

// The update that carries out a Play request does not test transitions. Otherwise CloseUp would be
// left at once, because camSize is false and its transition to Normal matches from the start.
TEST_F(AnimatorTest, PlayTakesTheNextUpdateAndTransitionsResumeAfterIt) {
    Step();
    animator->Play("CloseUp");
    EXPECT_EQ(animator->CurrentStateName(), "Normal");
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "CloseUp");
    // The same update also plays: 0.25 s into CloseUp zoom is 8 - 4 * 0.25 = 7.
    EXPECT_NEAR(tinted->zoom, 7, 1e-5);
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Normal") << "camSize is false, so CloseUp leaves";
}

// Scripts may repeat a wrong name every frame, so each unknown name is reported one time. The
// repeated calls below add up to two warnings, one for the parameter and one for the state.
TEST_F(AnimatorTest, UnknownParametersAndStatesWarnOnceAndChangeNothing) {
    animator->SetBool("portret", true);
    animator->SetBool("portret", false);
    // An unknown parameter reads as false, and setting it does not create it.
    EXPECT_FALSE(animator->GetBool("portret"));
    animator->Play("Nowhere");
    animator->Play("Nowhere");
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Normal");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on object 'Badge': no parameter 'portret'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on object 'Badge': no state 'Nowhere'"));

    // A known parameter can be read back at once, although the transitions wait for the next
    // update.
    animator->SetBool("open", true);
    EXPECT_TRUE(animator->GetBool("open"));
    EXPECT_FALSE(animator->GetBool("camSize")) << "start value";
}

// Six curves that cannot be bound, each for a different reason, followed by a good one. The good
// curve comes last to show that a failed curve does not stop those after it.
TEST_F(AnimatorTest, TargetsThatAreMissingOrOfAnotherTypeWarnOnceAndTheRestPlays) {
    auto clip = test::Clip(json::parse(R"({"curves": [
        {"path": "Ghost", "component": "Tinted", "property": "alpha", "keys": [{"time": 0, "value": 0}]},
        {"component": "Camera", "property": "orthographicSize", "keys": [{"time": 0, "value": 3}]},
        {"component": "Tinted", "property": "colour", "keys": [{"time": 0, "value": 0}]},
        {"component": "Tinted", "property": "count", "keys": [{"time": 0, "value": 3}]},
        {"component": "Tinted", "property": "tint", "keys": [{"time": 0, "value": 0.5}]},
        {"component": "Transform", "property": "position", "keys": [{"time": 0, "value": [1, 1, 1]}]},
        {"component": "Tinted", "property": "alpha", "keys": [{"time": 0, "value": 0.25}]}]})"));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Broken", clip);
    animator->SetController(c);
    // Two updates, because the warnings must not be repeated each time the clip is applied.
    Step();
    Step();
    EXPECT_EQ(tinted->alpha, 0.25f) << "the good curve still plays";
    // The curve asks for 3, but an int field is refused and keeps its default.
    EXPECT_EQ(tinted->count, 0);
    // 'test' is the name that test::Clip passes on to the clip loader.
    const std::string prefix = "Animator on object 'Badge': clip 'test' animates ";
    for (const char* expected : {
             "'Ghost/Tinted.alpha': no object 'Ghost' below 'Badge'",
             "'Camera.orthographicSize': no Camera on 'Badge'",
             "'Tinted.colour': Tinted has no field 'colour'",
             "'Tinted.count': field 'count' cannot be animated (float, double, bool, Vector2, Vector3 or "
             "Color)",
             "'Tinted.tint': the property takes a color curve, not a float curve",
             "'Transform.position': Transform has no animatable property 'position' (localPosition, "
             "localScale, "
             "localRotation)",
         })
        EXPECT_TRUE(log.Contains(LogLevel::Warning, prefix + expected)) << expected;
    EXPECT_EQ(log.Count(LogLevel::Warning), 6) << "each once, although two updates ran";
}

// Star is destroyed after its curve has already been applied, so the animator must notice that a
// target it wrote to before is gone.
TEST_F(AnimatorTest, DestroyedTargetIsNoLongerWrittenAndNothingBreaks) {
    animator->SetBool("StarExit", true);
    Step();
    world.Destroy(star);
    Step();
    Step();
    // Three steps make 0.75 s of the 2 s Exit clip, and 1 - 0.75 / 2 = 0.625. The loss of Star
    // neither stops nor restarts the clip.
    EXPECT_NEAR(root->GetTransform().LocalScale().x, 0.625f, 1e-5) << "the other curve plays on";
}

TEST_F(AnimatorTest, DisabledAnimatorKeepsItsStateAndWritesNothing) {
    animator->SetBool("camSize", true);
    animator->Play("CloseUp");
    Step(0.5);
    animator->SetEnabled(false);
    // A value no key in the clip could produce, so any write by the disabled animator would show.
    tinted->zoom = 100;
    Step(0.5);
    EXPECT_EQ(tinted->zoom, 100);
    animator->SetEnabled(true);
    Step(0.25);
    EXPECT_EQ(animator->CurrentStateName(), "CloseUp");
    // The 0.5 s spent disabled is not made up for: 0.5 + 0.25 = 0.75 s of play gives 8 - 4 * 0.75
    // = 5.
    EXPECT_NEAR(tinted->zoom, 5, 1e-5) << "continues from 0.5 s";
}

// Copies an animator that has already run one update, then changes the original. The controller is
// compared by pointer, so it must be the same object, while state and parameters belong to each
// animator.
TEST_F(AnimatorTest, CopiesShareTheControllerButNotTheParameters) {
    world.Step(0.1, 0.1);
    SceneObject* copy = world.Instantiate(*root);
    auto* copied = copy->GetComponent<Animator>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->controller, animator->controller);
    animator->SetBool("StarExit", true);
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Exit");
    EXPECT_EQ(copied->CurrentStateName(), "Normal");
    EXPECT_FALSE(copied->GetBool("StarExit"));
}

// Loads a "Popup" object with a Tinted and an Animator from scene JSON. Resources are read from a
// temporary directory for the length of a test, so tests can write their own controller and clip
// files.
class AnimatorSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterMediaClasses();
        ClassRegistry::Add<test::Tinted>();
        // The process id keeps test processes that run at the same time out of each other's files.
        _root = fs::temp_directory_path() / ("pavlette_animator_" + std::to_string(::getpid()));
        fs::create_directories(_root / "Animations");
        Resources::SetRoot(_root);
    }
    void TearDown() override {
        // The resource root is static and outlives the fixture, so it is set back before the
        // directory is deleted.
        Resources::SetRoot(Resources::AssetsDir() / "Resources");
        fs::remove_all(_root);
    }
    // Files land in "Animations" with ".json" added, so a file written as "Pulse" is the resource
    // "Animations/Pulse".
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(_root / "Animations" / (name + ".json")) << text;
    }
    // The controller argument is pasted in as raw JSON, so it can be a whole controller or a
    // {"resource": ...} reference. Tests that step the world wake the returned root first.
    SceneLoadResult Build(const std::string& controller) {
        std::string text = R"({"objects": [{"name": "Popup", "components": [
            {"type": "Tinted"},
            {"type": "Animator", "fields": {"controller": )" +
                           controller + R"(, "speed": 1}}]}]})";
        return SceneFile::Build(world, text, "level.json", false);
    }
    World world;
    LogCapture log;
    fs::path _root;
};

// A bad key or transition is dropped by itself, with an error that leads from the scene file down
// to the exact spot. Both problems of the field arrive joined in one log line.
TEST_F(AnimatorSceneTest, MalformedClipInASceneNamesFileObjectFieldStateClipAndKeyAndTheRestLoads) {
    SceneLoadResult r = Build(R"({"parameters": {"open": false}, "states": [
        {"name": "Closed"},
        {"name": "Open", "clip": {"name": "PopIn", "curves": [
            {"component": "Transform", "property": "localScale", "keys": [{"time": 0, "value": [0, 0, 1]}, {"time": 1, "value": [1, "x", 1]}, {"time": 2, "value": [2, 2, 1]}]}]}}],
        "transitions": [{"from": "Closed", "to": "Open", "when": {"open": true}}, {"from": "Open", "to": "Nowhere", "when": {"open": false}}]})");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "level.json: object 'Popup', component Animator, field 'controller': state 'Open': clip "
                     "'PopIn', curve 0 (Transform.localScale), key 1: 'value': expected an array of 3 "
                     "numbers; transition 1: 'to': no state 'Nowhere'; transition 1 is left out"))
        << (log.Lines().empty() ? "(nothing logged)" : log.Lines()[0].text);
    auto* a = r.roots[0]->GetComponent<Animator>();
    ASSERT_TRUE(a && a->controller);
    world.Wake(*r.roots[0]);
    a->SetBool("open", true);
    world.Step(0.5, 0.5);
    EXPECT_EQ(a->CurrentStateName(), "Open");
    // Key 1 is gone, so the scale blends straight from 0 at 0 s to 2 at 2 s: 0.5 s gives 0.5. With
    // x and y of key 1 read as 1 the result would be the same, so the error text above is what
    // proves the key was refused.
    EXPECT_EQ(r.roots[0]->GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 1)) << "the good keys play";
}

TEST_F(AnimatorSceneTest, ControllerAndClipFilesAreSharedResources) {
    Write("Pulse", R"({"loop": true, "curves": [{"component": "Tinted", "property": "alpha",
        "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]})");
    Write("PulseController", R"({"states": [{"name": "Pulse", "clip": {"resource": "Animations/Pulse"}}]})");
    SceneLoadResult r = Build(R"({"resource": "Animations/PulseController"})");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    world.Wake(*r.roots[0]);
    world.Step(0.25, 0.25);
    world.Step(1, 1);
    // 0.25 + 1 = 1.25 s wraps to 0.25 s in the 1 s loop, and alpha rises from 0 to 1 over it.
    EXPECT_NEAR(r.roots[0]->GetComponent<test::Tinted>()->alpha, 0.25f, 1e-5);
    auto* a = r.roots[0]->GetComponent<Animator>();
    // Loading the same path again must give the same object, not an equal copy.
    EXPECT_EQ(a->controller, AnimatorController::LoadResource("Animations/PulseController"));

    json saved = SceneFile::Save(world, r.roots);
    // Saving writes the reference back, not the file's contents. Index 1 is the Animator, which
    // Build lists after Tinted.
    EXPECT_EQ(saved["objects"][0]["components"][1]["fields"]["controller"],
              json({{"resource", "Animations/PulseController"}}));
}

// One file with four separate mistakes, to show that loading carries on past each of them and
// still yields a usable controller.
TEST_F(AnimatorSceneTest, ControllerFileProblemsNameTheFile) {
    Write("Bad", R"({"parameters": {"go": 1}, "states": [{"name": "A"}, {"name": "A"}],
        "transitions": [{"from": "A", "to": "A"}], "defaultState": "Z"})");
    SceneLoadResult r = Build(R"({"resource": "Animations/Bad"})");
    ASSERT_TRUE(r.ok);
    for (const char* expected : {
             "Bad.json: parameter 'go': expected true or false; it starts false",
             "Bad.json: state 'A': the name is used twice; the state is left out",
             "Bad.json: 'defaultState': expected the name of a state; the first state is used",
             "Bad.json: transition 0: needs 'when' or 'atEnd'",
         })
        EXPECT_TRUE(log.Contains(LogLevel::Error, expected)) << expected;
    auto* a = r.roots[0]->GetComponent<Animator>();
    ASSERT_TRUE(a->controller);
    // The first "A" stays and the second is dropped. The one transition is dropped too, since it
    // has no condition.
    EXPECT_EQ(a->controller->States().size(), 1u);
    EXPECT_TRUE(a->controller->Transitions().empty());

    // Drops the messages of the first build before a reference to a file that was not written is
    // tried.
    log.Clear();
    Build(R"({"resource": "Animations/Missing"})");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "level.json: object 'Popup', component Animator, field 'controller': controller "
                             "\"Animations/Missing\" could not be loaded"));
}

}  // namespace
