/*
 * Checks that the stored music and sound switches decide what is heard. The Music toggle writes
 * "muz" and shows its mute picture at once, and the background source takes the change up on the
 * next frame. The AudioUtils helpers follow a separate switch, which MyAudioSettings stores under
 * "sound". Preferences, settings and the audio device are static, so the fixture resets them both
 * before and after a test.
 */
#include <gtest/gtest.h>

#include "support/FreshProcess.h"
#include "support/TestWav.h"

#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "game/scene/AudioS.h"
#include "game/scene/AudioUtils.h"
#include "game/scene/Music.h"
#include "game/scene/MyAudioSettings.h"

using namespace engine;

namespace {


class AudioSwitchesTest : public test::FreshProcess {
protected:
    void SetUp() override {
        Preferences::DeleteAll();
        // Comes after DeleteAll, so that the settings are read from the emptied preferences.
        game::MyAudioSettings::Reload();
        AudioDevice::OpenSilent();
        clip = AudioClip::FromBytes(test::Wav(0.5), "tune");
        // A fatal failure in SetUp skips the test body, so no test runs with a null clip.
        ASSERT_NE(clip, nullptr);
    }
    void TearDown() override {
        AudioDevice::StopAll();
        AudioDevice::Close();
        Preferences::DeleteAll();
        game::MyAudioSettings::Reload();
    }
    // The background: a looping source with its AudioS, and the switch with its mute picture.
    void BuildScene() {
        // Both objects stay dormant until they are complete. The source begins to play when it is
        // woken, so its clip, its loop flag and AudioS must be in place by then.
        SceneObject* bg = world.CreateDormantObject("Background", nullptr, false);
        music = bg->AddComponent<AudioSource>();
        music->clip = clip;
        music->loop = true;
        bg->AddComponent<game::AudioS>();
        SceneObject* button = world.CreateDormantObject("BtnMusic", nullptr, false);
        muteImage = world.CreateDormantObject("Mute", button, false);
        toggle = button->AddComponent<game::Music>();
        toggle->muteImage = muteImage;
        world.Wake(*bg);
        world.Wake(*button);
    }
    // Asks the device for the voice's volume, which can differ from the source's own `volume`
    // until a change has been passed on.
    float HeardVolume() const { return AudioDevice::Volume(music->MainVoice()); }

    World world;
    std::shared_ptr<AudioClip> clip;
    AudioSource* music = nullptr;
    game::Music* toggle = nullptr;
    SceneObject* muteImage = nullptr;
};

TEST_F(AudioSwitchesTest, MuzZeroKeepsTheBackgroundSilentFromItsFirstSound) {
    // Stored before the scene is built, because the music already starts while the background is
    // being woken, before any frame.
    Preferences::SetInt("muz", 0);
    BuildScene();
    ASSERT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(HeardVolume(), 0.f) << "not even the frame it starts in is heard";
    world.Step(0.02);
    EXPECT_FLOAT_EQ(music->volume, 0.f);
    EXPECT_FLOAT_EQ(HeardVolume(), 0.f);
    EXPECT_FALSE(toggle->on);
    EXPECT_TRUE(muteImage->ActiveSelf());
}

TEST_F(AudioSwitchesTest, MusicStartsFromTheStoredSwitch) {
    struct Case {
        int stored;  // -1: never stored
        bool on;
    };
    // Only a stored 0 means off; a missing key and an odd value such as 7 both count as on.
    for (Case c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{7, true}}) {
        Preferences::DeleteAll();
        if (c.stored >= 0) Preferences::SetInt("muz", c.stored);
        // A new world for each case, so that a new Music reads the preference at its start.
        World local;
        SceneObject* button = local.CreateObject("BtnMusic");
        SceneObject* mute = local.CreateObject("Mute", button);
        auto* m = button->AddComponent<game::Music>();
        m->muteImage = mute;
        local.Step(0.02);
        EXPECT_EQ(m->on, c.on) << "stored " << c.stored;
        EXPECT_EQ(mute->ActiveSelf(), !c.on) << "stored " << c.stored;
    }
}

TEST_F(AudioSwitchesTest, BtnSoundTogglesStoresAndTheBackgroundFollows) {
    BuildScene();
    world.Step(0.02);
    ASSERT_TRUE(toggle->on);
    EXPECT_FLOAT_EQ(HeardVolume(), 1.f);
    EXPECT_FALSE(muteImage->ActiveSelf());

    toggle->BtnSound();
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(Preferences::GetInt("muz", -1), 0);
    EXPECT_TRUE(muteImage->ActiveSelf());
    world.Step(0.02);
    EXPECT_FLOAT_EQ(HeardVolume(), 0.f);

    toggle->Invoke("BtnSound");  // as a button binding calls it
    EXPECT_EQ(Preferences::GetInt("muz", -1), 1);
    EXPECT_FALSE(muteImage->ActiveSelf());
    world.Step(0.02);
    EXPECT_FLOAT_EQ(HeardVolume(), 1.f);
}

#ifndef PAVLETTE_RELEASE
TEST_F(AudioSwitchesTest, HoldingZDeletesEveryPreferenceInDevelopmentBuilds) {
    BuildScene();
    Preferences::SetInt("muz", 0);
    Preferences::SetInt("group_index", 3);
    game::MyAudioSettings::SetIsSoundOn(false);
    world.Step(0.02);
    // An ordinary frame must leave the keys alone, so that their loss after the next one is due to
    // Z.
    ASSERT_TRUE(Preferences::HasKey("group_index"));
    Input::FeedKey(Key::Z, true);
    world.Step(0.02);
    EXPECT_FALSE(Preferences::HasKey("muz"));
    EXPECT_FALSE(Preferences::HasKey("group_index"));
    EXPECT_TRUE(game::MyAudioSettings::IsSoundOn());  // read afresh: back to the default
}
#endif

TEST_F(AudioSwitchesTest, SoundHelpersFollowTheSoundSwitch) {
    SceneObject* o = world.CreateDormantObject("Sfx", nullptr, false);
    auto* source = o->AddComponent<AudioSource>();
    // Off, so that whatever plays below was started by a helper.
    source->playOnAwake = false;
    world.Wake(*o);
    auto other = AudioClip::FromBytes(test::Wav(0.3), "pop");
    std::vector<std::shared_ptr<AudioClip>> clips{clip, other};

    game::AudioUtils::PlaySound(source, clip);
    game::AudioUtils::PlaySound(source, clip, 0.5f);
    game::AudioUtils::PlayRandomSound(source, clips);
    game::AudioUtils::PlayRandomSound(source, {}, 1);  // nothing to choose from
    // Four calls but three sounds: the empty list adds none.
    EXPECT_EQ(source->OneShotCount(), 3);

    game::AudioUtils::StartLoopingSound(source, other);
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->clip, other);
    EXPECT_TRUE(source->IsPlaying());
    game::AudioUtils::StopLooping(source);
    EXPECT_FALSE(source->loop);
    EXPECT_FALSE(source->IsPlaying());
    // Stopping the loop also ended the three one-shots, so the count starts from 0 for the silent
    // part.
    EXPECT_EQ(source->OneShotCount(), 0);

    game::MyAudioSettings::SetIsSoundOn(false);
    game::AudioUtils::PlaySound(source, clip);
    game::AudioUtils::PlayRandomSound(source, clips, 1);
    game::AudioUtils::StartLoopingSound(source, clip);
    EXPECT_EQ(source->OneShotCount(), 0);
    EXPECT_FALSE(source->IsPlaying());
    // With the switch off the helper returns before touching the source, so not even the loop flag
    // is set.
    EXPECT_FALSE(source->loop);
    EXPECT_EQ(Preferences::GetInt("sound", -1), 0);
}

}  // namespace
