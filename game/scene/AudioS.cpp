#include "game/scene/AudioS.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "game/scene/MyAudioSettings.h"

namespace game {

void AudioS::Reflect(engine::ClassBuilder<AudioS>& b) {
    b.Field("backs", &AudioS::backs);
}

// Also when it is enabled: a source that starts playing as the scene wakes is not heard at its
// scene volume for the first frame when the switch is off.
void AudioS::OnEnable() {
    FollowMusicSwitch();
}

void AudioS::FollowMusicSwitch() {
    if (auto* source = GetComponent<engine::AudioSource>())
        source->SetVolume(engine::Preferences::GetInt("muz", 1) != 0 ? 1.f : 0.f);
}

void AudioS::Update() {
    FollowMusicSwitch();
#ifndef PAVLETTE_RELEASE
    // Development shortcut: hold Z to start over as on a fresh install.
    if (engine::Input::GetKey(engine::Key::Z)) {
        engine::Preferences::DeleteAll();
        MyAudioSettings::Reload();
    }
#endif
}

}  // namespace game
