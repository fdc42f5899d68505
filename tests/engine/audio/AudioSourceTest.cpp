/*
 * Checks how AudioSource components turn play, pause and stop calls into voices on the audio
 * device, and when those voices end. A test builds its sources in the fixture's world, moves time
 * on by fixed amounts, then reads back voice counts, positions, volumes and log text. The device
 * is reached through static calls, so it is state shared by the whole process: it is opened silent
 * before a test and closed after it. A clip ends once the seconds handed to the frames exceed its
 * length, which makes the timings exact.
 */
#include <gtest/gtest.h>

#include "support/TestWav.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/animation/MediaClasses.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {


// gtest builds a new fixture for each test, so the world, the log capture and the clips start
// fresh, while the device does not belong to the fixture. TearDown runs before the members are
// destroyed, so the device is already closed when the world takes its sources down.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterMediaClasses();
        AudioDevice::OpenSilent();
        half = AudioClip::FromBytes(test::Wav(0.5), "half");
        tenth = AudioClip::FromBytes(test::Wav(0.1), "tenth");
        // Fails here rather than inside a test, where a null clip would look like a playback
        // fault.
        ASSERT_TRUE(half && tenth);
    }
    void TearDown() override {
        AudioDevice::StopAll();
        // A test that pauses the device could end early on a failed assertion, so the pause is
        // lifted here for whichever test comes next.
        AudioDevice::SetPaused(false);
        AudioDevice::Close();
    }
    // A source set up before it wakes, so that playOnAwake sees the settings.
    AudioSource* Make(const std::function<void(AudioSource&)>& setup) {
        // The object stays dormant until Wake, which gives setup the chance to fill in the clip
        // and flags first. The name "Speaker" matters, since the expected warnings quote it.
        SceneObject* o = world.CreateDormantObject("Speaker", nullptr, false);
        auto* source = o->AddComponent<AudioSource>();
        // Turned off before setup runs, so a test that wants play on awake has to ask for it and
        // the others start with no voice.
        source->playOnAwake = false;
        setup(*source);
        world.Wake(*o);
        return source;
    }
    // One frame: the world, then the device's clock (as the app's loop does).
    void Frame(double seconds) {
        world.Step(seconds, seconds);
        AudioDevice::Update(seconds);
    }

    World world;
    LogCapture log;
    std::shared_ptr<AudioClip> half, tenth;
};

TEST_F(AudioSourceTest, PlayRunsTheClipOnceAndLoopKeepsGoing) {
    // The two clips differ so that one frame length separates them: 0.3 s is past the end of the
    // 0.1 s loop but inside the 0.5 s clip.
    AudioSource* once = Make([&](AudioSource& s) { s.clip = half; });
    AudioSource* looped = Make([&](AudioSource& s) {
        s.clip = tenth;
        s.loop = true;
    });
    EXPECT_FALSE(once->IsPlaying());
    once->Play();
    looped->Play();
    EXPECT_TRUE(once->IsPlaying());
    Frame(0.3);
    EXPECT_TRUE(once->IsPlaying());
    // 0.3 + 0.25 = 0.55 s, just past the 0.5 s clip. The looped source has passed its own end
    // several times by now and is the one voice left.
    Frame(0.25);
    EXPECT_FALSE(once->IsPlaying()) << "ended after its 0.5 s";
    EXPECT_TRUE(looped->IsPlaying());
    EXPECT_EQ(AudioDevice::PlayingCount(), 1);

    // Play again restarts rather than adding a second voice.
    looped->Play();
    looped->Play();
    EXPECT_EQ(AudioDevice::PlayingCount(), 1);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabled) {
    AudioSource* s = Make([&](AudioSource& a) {
        a.clip = half;
        a.playOnAwake = true;
    });
    EXPECT_TRUE(s->IsPlaying());
    // The same flag without a clip: waking stays quiet, while an explicit Play on the same source
    // logs a warning.
    AudioSource* silent = Make([&](AudioSource& a) { a.playOnAwake = true; });
    EXPECT_FALSE(silent->IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "no clip and play on awake is not a mistake";
    silent->Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on object 'Speaker': no clip to play"));
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsEverythingItPlays) {
    // One way of ending a source. The world is passed along because destruction goes through it,
    // whereas disabling goes through the component or its object.
    struct Case {
        const char* name;
        std::function<void(World&, AudioSource*)> end;
    };
    const Case cases[] = {
        {"component disabled", [](World&, AudioSource* s) { s->SetEnabled(false); }},
        {"object deactivated", [](World&, AudioSource* s) { s->GetSceneObject()->SetActive(false); }},
        {"component destroyed", [](World& w, AudioSource* s) { w.Destroy(s); }},
        {"object destroyed", [](World& w, AudioSource* s) { w.Destroy(s->GetSceneObject()); }},
    };
    // The cases share one world and device, so the count of 2 also proves that the case before
    // left no voice behind.
    for (const Case& c : cases) {
        AudioSource* s = Make([&](AudioSource& a) {
            a.clip = half;
            a.loop = true;
        });
        s->Play();
        s->PlayOneShot(tenth);
        ASSERT_EQ(AudioDevice::PlayingCount(), 2) << c.name;
        c.end(world, s);
        // The step is far shorter than the 0.1 s one-shot, and the main voice loops, so neither
        // could have run out by itself. A count of 0 must come from the ending under test.
        Frame(0.01);  // destruction happens at the frame's end
        EXPECT_EQ(AudioDevice::PlayingCount(), 0) << c.name;
    }
}

TEST_F(AudioSourceTest, GlobalPauseFreezesItsVoicesAndResumes) {
    AudioSource* s = Make([&](AudioSource& a) { a.clip = half; });
    s->Play();
    Frame(0.2);
    AudioDevice::SetPaused(true);
    s->PlayOneShot(tenth);  // started while paused: frozen too
    // Five seconds would finish both clips many times over if the pause did not hold them.
    Frame(5);
    EXPECT_TRUE(s->IsPlaying()) << "a paused voice still counts as playing";
    EXPECT_EQ(s->OneShotCount(), 1);
    EXPECT_NEAR(AudioDevice::Time(s->MainVoice()), 0.2, 1e-9);
    AudioDevice::SetPaused(false);
    // The main voice goes on from 0.2 to 0.35 s and still plays, while the 0.1 s one-shot, which
    // had not advanced at all, ends.
    Frame(0.15);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->OneShotCount(), 0);
    // 0.35 + 0.2 = 0.55 s, past the clip's 0.5 s.
    Frame(0.2);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteApplyToPlayingVoicesWithinTheFrame) {
    AudioSource* s = Make([&](AudioSource& a) {
        a.clip = half;
        a.loop = true;
        a.volume = 0.8f;
    });
    s->Play();
    s->PlayOneShot(half, 0.5f);
    EXPECT_FLOAT_EQ(AudioDevice::Volume(s->MainVoice()), 0.8f);
    // Writing the field alone is enough: the source hands the new value to its running voice
    // during the next frame, so the device is read only after Frame.
    s->volume = 0.4f;  // as a component's Update would
    Frame(0.01);
    EXPECT_FLOAT_EQ(AudioDevice::Volume(s->MainVoice()), 0.4f);
    s->mute = true;
    Frame(0.01);
    // Muting takes the voice's volume to 0 but leaves the field at 0.4 and the voice running.
    EXPECT_EQ(AudioDevice::Volume(s->MainVoice()), 0);
    EXPECT_TRUE(s->IsPlaying()) << "muted, not stopped";
    s->mute = false;
    s->volume = 7;  // clamped
    Frame(0.01);
    EXPECT_EQ(AudioDevice::Volume(s->MainVoice()), 1);
}

TEST_F(AudioSourceTest, PauseAndUnPauseOfOneSource) {
    AudioSource* s = Make([&](AudioSource& a) {
        a.clip = half;
        a.loop = true;
    });
    AudioSource* other = Make([&](AudioSource& a) {
        a.clip = half;
        a.loop = true;
    });
    s->Play();
    other->Play();
    Frame(0.2);
    s->Pause();
    EXPECT_TRUE(s->IsPaused());
    // Unlike the global pause, a source's own pause makes IsPlaying false, and IsPaused tells it
    // apart from a stopped source.
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(other->IsPlaying()) << "only that source";
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FALSE(s->IsPaused());
    s->Pause();
    s->Stop();
    s->UnPause();
    EXPECT_FALSE(s->IsPlaying()) << "a stop forgets the pause";
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheMainVoiceAndStopEndsThemToo) {
    AudioSource* s = Make([&](AudioSource& a) {
        a.clip = half;
        a.loop = true;
    });
    s->Play();
    s->PlayOneShot(tenth);
    s->PlayOneShot(tenth, 0.5f);
    EXPECT_EQ(s->OneShotCount(), 2);
    EXPECT_TRUE(s->IsPlaying());
    // Longer than the 0.1 s one-shots, so both are gone and no longer counted. The main voice
    // loops and remains.
    Frame(0.15);
    EXPECT_EQ(s->OneShotCount(), 0);
    EXPECT_TRUE(s->IsPlaying()) << "one-shots ending leave the main voice";
    // A longer one-shot is started so that Stop has two voices to end, the main one and this one.
    s->PlayOneShot(half);
    s->Stop();
    EXPECT_EQ(AudioDevice::PlayingCount(), 0);
    s->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on object 'Speaker': no clip to play once"));
}

TEST_F(AudioSourceTest, ClipFieldReadsAResourceFromSceneData) {
    // The process id in the name keeps test processes running side by side out of each other's
    // directory.
    fs::path root = fs::temp_directory_path() / ("pavlette_source_" + std::to_string(::getpid()));
    fs::create_directories(root / "Sounds");
    auto bytes = test::Wav(0.25);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the scene build reads the file.
    std::ofstream(root / "Sounds" / "shutter.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Resources::SetRoot(root);
    SceneLoadResult r = SceneFile::Build(world, R"({"objects": [
        {"name": "Camera", "components": [{"type": "AudioSource", "fields": {"clip": {"resource": "Sounds/shutter"}, "volume": 0.5, "playOnAwake": false}}]},
        {"name": "Other", "components": [{"type": "AudioSource", "fields": {"clip": {"resource": "Sounds/none"}}}]}]})",
                                         "level.json", false);
    // The root is restored and the directory removed before the first assertion, since a failed
    // ASSERT returns at once and would leave both behind for later tests.
    Resources::SetRoot(Resources::AssetsDir() / "Resources");
    fs::remove_all(root);
    // The missing clip of 'Other' is logged as an error but does not fail the load.
    ASSERT_TRUE(r.ok);
    auto* s = r.roots[0]->GetComponent<AudioSource>();
    ASSERT_TRUE(s && s->clip);
    EXPECT_NEAR(s->clip->Length(), 0.25, 1e-3);
    EXPECT_EQ(s->volume, 0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "level.json: object 'Other', component AudioSource, field 'clip': resource "
                             "\"Sounds/none\" not found"));
    // Saving writes the reference back as the resource path, not as sound data, and without the
    // file's extension.
    EXPECT_EQ(SceneFile::Save(world, {r.roots[0]})["objects"][0]["components"][0]["fields"]["clip"],
              nlohmann::json({{"resource", "Sounds/shutter"}}));
}

}  // namespace
