// Long clips converted on the worker pool while the main thread loads, plays, stops and drops them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/animation/MediaClasses.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "support/TestWav.h"
#include "support/WorkerPoolGate.h"

using engine::AudioClip;
using engine::AudioDevice;
using engine::LogCapture;
using engine::LogLevel;
using engine::VoiceHandle;
using test::DrainPool;
using test::PoolGate;

namespace {

// Long enough to convert on a worker; a sound effect converts as it loads.
constexpr double LONG_SECONDS = 2;

// On SDL's disk driver, a real output that writes to a file, so that clips are converted; a
// silent device plays no samples and converts none.
class AudioClipThreadsTest : public ::testing::Test {
protected:
    void SetUp() override { OpenDevice(); }
    // The pool is drained first so that no conversion is left over for the next test, and the
    // output file is removed once the device that writes to it is closed. The pause belongs to the
    // device as a whole, not to a test, so it is lifted here.
    void TearDown() override {
        DrainPool();
        AudioDevice::SetPaused(false);
        AudioDevice::Close();
        std::filesystem::remove(_output);
    }
    // Closes whatever is open first, so a test can also call it halfway to replace a closed or
    // silent device. The SDL variables are set just around Open, which reads them, and do not
    // reach later code. A failed assertion leaves only this function; in SetUp that is enough for
    // GoogleTest to skip the test body.
    void OpenDevice() {
        AudioDevice::Close();
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", _output.c_str(), 1);
        AudioDevice::Open();
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        ASSERT_FALSE(AudioDevice::IsSilent());
    }
    // The samples, converted by whichever thread converts them.
    static Mix_Chunk* Converted(const AudioClip& clip) {
        while (!clip.SamplesReady()) DrainPool();
        // Chunk() is null while a clip converts, so it is asked for after the wait.
        return clip.Chunk();
    }

    // The process id keeps two test programs from writing to the same file.
    std::filesystem::path _output =
        std::filesystem::temp_directory_path() / ("pavlette_clips_" + std::to_string(::getpid()) + ".raw");
};

// The bytes the mixer itself makes of `wav` for the open device.
std::vector<std::uint8_t> MixerSamples(const std::vector<std::uint8_t>& wav) {
    // SDL reads the vector's memory in place, so `wav` must outlive the load. The 1 passed to
    // Mix_LoadWAV_RW makes it close `rw`, also when decoding fails.
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) return {};
    // Copied out before the chunk and its buffer are freed.
    std::vector<std::uint8_t> samples(chunk->abuf, chunk->abuf + chunk->alen);
    Mix_FreeChunk(chunk);
    return samples;
}

}  // namespace

TEST_F(AudioClipThreadsTest, ClipsSoundAsTheMixerDecodesThemWhereverTheyConvert) {
    struct Case {
        int rate, channels;
        double seconds;
    };
    // Resampled and widened, widened only, as is; short ones convert as they load.
    for (Case c : {Case{22050, 1, LONG_SECONDS}, Case{44100, 1, LONG_SECONDS}, Case{44100, 2, LONG_SECONDS},
                   Case{11025, 2, 3.5}, Case{22050, 1, 0.2}, Case{8000, 2, 0.5}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channel(s), " +
                     std::to_string(c.seconds) + " s");
        // The frame count is cut to a whole number: 3.5 s at 11025 Hz is 38587.5 frames and gives
        // 38587. The half frame lost is about 0.00005 s, within the tolerance on the length below.
        const auto wav = test::MakeWav(c.rate, c.channels, static_cast<int>(c.seconds * c.rate));
        auto clip = AudioClip::FromBytes(wav, "tune");
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->Length(), c.seconds, 1e-4);
        const Mix_Chunk* chunk = Converted(*clip);
        ASSERT_NE(chunk, nullptr);
        const std::vector<std::uint8_t> mixer = MixerSamples(wav);
        // The sizes must match before memcmp, which would otherwise read past the shorter buffer.
        ASSERT_EQ(chunk->alen, mixer.size());
        EXPECT_EQ(std::memcmp(chunk->abuf, mixer.data(), mixer.size()), 0);
        // A frame at the device is two channels of 16-bit samples, 4 bytes, so 2 s at 44100 Hz
        // come to 352800 bytes.
        EXPECT_NEAR(clip->Length(), chunk->alen / (44100.0 * 4), 1e-4) << "the length heard";
    }
}

TEST_F(AudioClipThreadsTest, AVoiceAskedForWhileItsClipConvertsPlaysFromTheStartWhenReady) {
    struct Case {
        const char* name;
        bool loop, paused;
    };
    for (Case c : {Case{"once", false, false}, Case{"looped", true, false}, Case{"during the pause", false, true}}) {
        SCOPED_TRACE(c.name);
        AudioDevice::SetPaused(c.paused);
        VoiceHandle voice;
        std::shared_ptr<AudioClip> clip;
        {
            // The gate holds the pool's workers until the end of this block. Without it a quick
            // worker could finish the conversion before the checks that expect it to be pending.
            PoolGate gate;
            clip = AudioClip::FromBytes(test::Wav(LONG_SECONDS), "music");
            ASSERT_TRUE(clip);
            EXPECT_TRUE(clip->IsConverting());
            EXPECT_EQ(clip->Chunk(), nullptr);
            voice = AudioDevice::Play(clip, c.loop, 0.5f);
            ASSERT_FALSE(voice.IsNull());
            // Time passes for the device but not for the waiting voice, whose position stays at 0.
            AudioDevice::Update(0.4);
            EXPECT_TRUE(AudioDevice::IsPlaying(voice)) << "it waits rather than ends";
            EXPECT_EQ(AudioDevice::Time(voice), 0);
            // Set before any sample exists; the check after the start shows that the voice keeps
            // it.
            AudioDevice::SetVolume(voice, 0.25f);
            EXPECT_EQ(AudioDevice::Volume(voice), 0.25f);
        }
        DrainPool();
        // The update that starts the voice does not also advance it, so 0.4 s here still leaves
        // the time at 0. In the paused case the pause holds it there too.
        AudioDevice::Update(0.4);  // starts here
        EXPECT_FALSE(clip->IsConverting());
        EXPECT_NE(clip->Chunk(), nullptr);
        EXPECT_EQ(AudioDevice::Time(voice), 0);
        AudioDevice::SetPaused(false);
        // Well short of the clip's 2 s, so neither an end nor a wrap of the loop can disturb the
        // expected time.
        AudioDevice::Update(0.5);
        EXPECT_NEAR(AudioDevice::Time(voice), 0.5, 1e-9);
        EXPECT_EQ(AudioDevice::Volume(voice), 0.25f);
        // The looped voice would otherwise play on into the next case.
        AudioDevice::StopAll();
    }
}

TEST_F(AudioClipThreadsTest, ClipsDroppedOrStoppedWhileTheyConvertLeaveNothingBehind) {
    LogCapture log;
    {
        PoolGate gate;
        // Never played, and played and stopped.
        AudioClip::FromBytes(test::Wav(LONG_SECONDS), "dropped");
        // The test keeps the handle but no pointer to the clip, so after Stop nothing here holds
        // the clip while its conversion is still waiting at the gate.
        VoiceHandle stopped = AudioDevice::Play(AudioClip::FromBytes(test::Wav(LONG_SECONDS), "stopped"), false);
        EXPECT_EQ(AudioDevice::PlayingCount(), 1);
        AudioDevice::Stop(stopped);
        EXPECT_FALSE(AudioDevice::IsPlaying(stopped));
    }
    // With the gate open the held conversions get their turn, after their clips were let go.
    DrainPool();
    AudioDevice::Update(0.1);
    EXPECT_EQ(AudioDevice::PlayingCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AudioClipThreadsTest, ClosingTheDeviceWaitsForConversionsStillRunning) {
    std::shared_ptr<AudioClip> clip;
    VoiceHandle voice;
    PoolGate gate;
    // A minute to resample, far longer than closing takes.
    clip = AudioClip::FromBytes(test::MakeWav(8000, 2, 8000 * 60), "music");
    voice = AudioDevice::Play(clip, true);
    ASSERT_TRUE(clip->IsConverting());
    // SDL frees its resampler when its audio closes: the conversion must be over by then.
    std::thread releaser([&] { gate.Release(); });
    AudioDevice::Close();
    EXPECT_FALSE(clip->IsConverting());
    EXPECT_FALSE(AudioDevice::IsPlaying(voice));
    // The thread uses `gate` by reference and must have ended before the gate is destroyed;
    // destroying a thread that was not joined would end the program.
    releaser.join();
    // Converted for a device that has gone: the next one plays them.
    OpenDevice();
    // The samples outlive the device they were made for, so the new one need not convert them
    // again.
    EXPECT_TRUE(clip->SamplesReady());
    EXPECT_FALSE(AudioDevice::Play(clip, false).IsNull());
}

TEST_F(AudioClipThreadsTest, ASilentDeviceConvertsNothingAndPlaysAtOnce) {
    AudioDevice::Close();
    AudioDevice::OpenSilent();
    auto clip = AudioClip::FromBytes(test::Wav(LONG_SECONDS), "music");
    auto click = AudioClip::FromBytes(test::Wav(0.1), "click");
    ASSERT_TRUE(clip && click);
    EXPECT_FALSE(clip->IsConverting());
    EXPECT_EQ(clip->Chunk(), nullptr);
    EXPECT_EQ(click->Chunk(), nullptr);
    EXPECT_NEAR(clip->Length(), LONG_SECONDS, 1e-4);
    VoiceHandle voice = AudioDevice::Play(clip, false);
    // With no samples to play, the position moves by the time given to Update.
    AudioDevice::Update(0.5);
    EXPECT_NEAR(AudioDevice::Time(voice), 0.5, 1e-9);
    EXPECT_FALSE(clip->IsConverting());
    // A device that plays samples converts them when it first plays the clips.
    OpenDevice();
    // The reopening ended the earlier voice, so the clip is played anew, and this first real
    // playback is what starts the conversion.
    VoiceHandle music = AudioDevice::Play(clip, false);
    EXPECT_TRUE(clip->IsConverting());
    EXPECT_FALSE(AudioDevice::PlayOneShot(click).IsNull());
    EXPECT_NE(click->Chunk(), nullptr) << "a short clip converts at once";
    DrainPool();
    AudioDevice::Update(0.01);
    EXPECT_NE(clip->Chunk(), nullptr);
    EXPECT_TRUE(AudioDevice::IsPlaying(music));
}

TEST_F(AudioClipThreadsTest, ASourceWhoseSceneEndsWhileItsClipConvertsStopsWaiting) {
    engine::RegisterMediaClasses();
    auto world = std::make_unique<engine::World>();
    VoiceHandle voice;
    {
        PoolGate gate;
        // Created dormant so that the clip and the loop flag are in place before Wake makes the
        // source play.
        engine::SceneObject* speaker = world->CreateDormantObject("Speaker", nullptr, false);
        auto* source = speaker->AddComponent<engine::AudioSource>();
        source->clip = AudioClip::FromBytes(test::Wav(LONG_SECONDS), "music");
        source->loop = true;
        world->Wake(*speaker);  // plays on awake
        // The handle is copied out because the source itself is gone after the world is reset.
        voice = source->MainVoice();
        EXPECT_TRUE(source->IsPlaying());
        // Ends the scene while the gate still holds the conversion, so the voice is stopped while
        // it waits, not while it sounds.
        world.reset();
        EXPECT_FALSE(AudioDevice::IsPlaying(voice));
    }
    DrainPool();
    AudioDevice::Update(0.1);
    EXPECT_EQ(AudioDevice::PlayingCount(), 0);
}

TEST_F(AudioClipThreadsTest, ManyClipsConvertSideBySideWhileTheMainThreadPlaysOthers) {
    constexpr int COUNT = 12;
    std::vector<std::shared_ptr<AudioClip>> clips;
    std::vector<VoiceHandle> voices;
    for (int i = 0; i < COUNT; ++i) {
        // Rates run from 11025 to 22025 Hz, alternating mono and stereo, each with 22050 frames.
        // The lengths therefore fall from 2 s to about 1.001 s.
        clips.push_back(AudioClip::FromBytes(test::MakeWav(11025 + 1000 * i, 1 + i % 2, 11025 * 2), "clip"));
        ASSERT_TRUE(clips.back());
        voices.push_back(AudioDevice::Play(clips.back(), true));
        // A short click converts on this thread as it loads, while workers may be busy with the
        // long clips. Twelve loops and twelve clicks make at most 24 voices, under the device's
        // limit of 32.
        AudioDevice::PlayOneShot(AudioClip::FromBytes(test::Wav(0.05), "click"));
        AudioDevice::Update(0.01);
    }
    DrainPool();
    // Gives voices that were still waiting a chance to start once their samples are there.
    AudioDevice::Update(0.01);
    for (int i = 0; i < COUNT; ++i) {
        EXPECT_TRUE(AudioDevice::IsPlaying(voices[i])) << i;
        EXPECT_NE(clips[i]->Chunk(), nullptr) << i;
        EXPECT_NEAR(clips[i]->Length(), 2.0 * 11025 / (11025 + 1000 * i), 1e-4) << i;
    }
}

TEST_F(AudioClipThreadsTest, AWaitingVoiceStartsOnAMixerChannel) {
    VoiceHandle voice;
    {
        PoolGate gate;
        voice = AudioDevice::Play(AudioClip::FromBytes(test::Wav(LONG_SECONDS), "music"), true);
        EXPECT_TRUE(AudioDevice::IsPlaying(voice));
        // Mix_Playing(-1) counts the busy channels of the mixer. The device already reports the
        // voice as playing, but it takes no channel until its samples exist.
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
    DrainPool();
    AudioDevice::Update(0.01);
    EXPECT_TRUE(AudioDevice::IsPlaying(voice));
    EXPECT_EQ(Mix_Playing(-1), 1);
}
