/*
 * Tests three small helpers: timed routines that report progress, the conversion of asset paths to
 * resource paths, and audio switches kept in the preferences. The routines need a world to step
 * them and a component to run on, while the other two are called statically and share no state
 * with them.
 */
#include <gtest/gtest.h>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "game/scene/Animate.h"
#include "game/scene/MyAudioSettings.h"
#include "game/scene/PathSetting.h"

using namespace engine;
using game::Animate;

namespace {

// An empty component that exists because routines are started on one.
class Runner : public Component {
    ENGINE_CLASS(Runner, Component)
private:
    static void Reflect(ClassBuilder<Runner>&) {}
};

struct Call {
    float elapsed;
    float progress;
};

TEST(AnimateTest, FirstCallOneFrameLaterLastCallAtFullProgress) {
    World world;
    auto* r = world.CreateObject("r")->AddComponent<Runner>();
    std::vector<Call> calls;
    r->StartRoutine(Animate::DoScaledTime(0.25f, [&](float e, float p) { calls.push_back({e, p}); }));
    EXPECT_TRUE(calls.empty());
    // With a length of 0.25 s, frames of 0.1 s give 0.4, 0.8 and then 0.3 / 0.25, which is capped
    // at 1. The last two of the five steps prove that no further call follows.
    for (int i = 0; i < 5; ++i) world.Step(0.1);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NEAR(calls[0].progress, 0.4f, 1e-5);
    EXPECT_NEAR(calls[1].progress, 0.8f, 1e-5);
    EXPECT_FLOAT_EQ(calls[2].progress, 1.0f);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST(AnimateTest, RealTimeRunsWhilePausedScaledTimeDoesNot) {
    World world;
    auto* r = world.CreateObject("r")->AddComponent<Runner>();
    float real = 0, scaled = 0;
    r->StartRoutine(Animate::DoRealTime(1, [&](float, float p) { real = p; }));
    r->StartRoutine(Animate::DoScaledTime(1, [&](float, float p) { scaled = p; }));
    Time::SetTimeScale(0);
    for (int i = 0; i < 6; ++i) world.Step(0.1);
    EXPECT_NEAR(real, 0.6f, 1e-5);  // six frames after the start
    EXPECT_FLOAT_EQ(scaled, 0);
}

// The conversion edits its string in place, so a case is copied first. In the third case both
// ".png" parts disappear, the one inside the folder name included.
TEST(PathSettingTest, MakesResourcePaths) {
    struct Case {
        std::string in, folder, out;
    };
    const Case cases[] = {
        {"Assets/Resources/ItemSprites/hat.png", "Resources/", "ItemSprites/hat"},
        {"Resources/a.jpg", "Resources/", "a"},
        {"x/Resources/dir.png/b.png", "Resources/", "dir/b"},
        {"Art/Icons/cap.png", "Icons/", "cap"},
        {"NoFolderHere.png", "Resources/", "ere"},  // the first (10 - 1) characters go
        {"", "Resources/", ""},
    };
    for (const Case& c : cases) {
        std::string p = c.in;
        game::PathSetting::MakeImageResourcePath(p, c.folder);
        EXPECT_EQ(p, c.out) << c.in;
    }
}

TEST(MyAudioSettingsTest, LoadsOnceFromPreferencesAndStoresChanges) {
    Preferences::DeleteAll();
    Preferences::SetInt("music", 0);
    game::MyAudioSettings::Reload();
    EXPECT_FALSE(game::MyAudioSettings::IsMusicOn());
    // No "sound" entry has been stored, so this checks that sound is on by default.
    EXPECT_TRUE(game::MyAudioSettings::IsSoundOn());
    Preferences::SetInt("music", 1);  // already loaded: not read again
    EXPECT_FALSE(game::MyAudioSettings::IsMusicOn());
    game::MyAudioSettings::SetIsSoundOn(false);
    // The fallback of 1 differs from the expected 0, so a value that was never written would fail
    // the check.
    EXPECT_EQ(Preferences::GetInt("sound", 1), 0);
    game::MyAudioSettings::Reload();
    // Preferences and the loaded switches outlive the test, so both are reset for whatever runs
    // next.
    Preferences::DeleteAll();
}

}  // namespace
