/*
 * Keeps one scene object's sounds in step with its fields by calling AudioDevice, which owns the
 * voices; only handles are held here. Enabling may start the main voice, and LateUpdate then drops
 * ended one-shots and passes on volume changes. The main voice and the one-shots share the last
 * volume sent, so unchanged frames make no device calls. Disabling and destruction both end in
 * StopAllVoices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace engine {

void AudioSource::Reflect(ClassBuilder<AudioSource>& b) {
    b.Field("clip", &AudioSource::clip, CanBeNull)
        .Field("volume", &AudioSource::volume, CanBeZero)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause);
}

AudioSource::~AudioSource() {
    StopAllVoices();
}

float AudioSource::EffectiveVolume() const {
    // The negated test also turns NaN into 0.
    if (mute || !(volume > 0)) return 0;
    return std::min(volume, 1.f);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    ApplyVolume();
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource on " + GetSceneObject()->DebugName() + ": no clip to play");
        return;
    }
    // Stopping first frees the old voice's slot, so a restart can succeed even with every device
    // voice busy.
    AudioDevice::Stop(_voice);
    _paused = false;
    _voice = AudioDevice::Play(clip, loop, EffectiveVolume());
    _appliedVolume = EffectiveVolume();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource on " + GetSceneObject()->DebugName() + ": no clip to play once");
        return;
    }
    std::erase_if(_oneShots, [](const auto& v) { return !AudioDevice::IsPlaying(v.first); });
    volumeScale = std::clamp(volumeScale, 0.f, 1.f);
    VoiceHandle v = AudioDevice::PlayOneShot(oneShot, EffectiveVolume() * volumeScale);
    // The scale is kept so later volume changes can reapply it: volume 0.5 with scale 0.5 plays at
    // 0.25.
    if (!v.IsNull()) _oneShots.emplace_back(v, volumeScale);
}

void AudioSource::StopAllVoices() {
    AudioDevice::Stop(_voice);
    _voice = {};
    for (const auto& v : _oneShots) AudioDevice::Stop(v.first);
    _oneShots.clear();
}

void AudioSource::Stop() {
    StopAllVoices();
    _paused = false;
}

void AudioSource::Pause() {
    if (!AudioDevice::IsPlaying(_voice)) return;
    AudioDevice::Stop(_voice);
    _voice = {};
    _paused = true;
}

void AudioSource::UnPause() {
    if (!_paused) return;
    // Cleared before Play, which returns early without touching the flag when the clip has become
    // null.
    _paused = false;
    Play();
}

bool AudioSource::IsPlaying() const {
    return AudioDevice::IsPlaying(_voice);
}

int AudioSource::OneShotCount() const {
    return static_cast<int>(std::count_if(_oneShots.begin(), _oneShots.end(),
                                          [](const auto& v) { return AudioDevice::IsPlaying(v.first); }));
}

void AudioSource::ApplyVolume() {
    const float v = EffectiveVolume();
    // Starts at -1, which no effective volume equals, so the first call always goes through.
    if (v == _appliedVolume) return;
    _appliedVolume = v;
    AudioDevice::SetVolume(_voice, v);
    for (const auto& [voice, scale] : _oneShots) AudioDevice::SetVolume(voice, v * scale);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::LateUpdate() {
    // Runs each frame so that handles of finished one-shots do not pile up.
    std::erase_if(_oneShots, [](const auto& v) { return !AudioDevice::IsPlaying(v.first); });
    ApplyVolume();
}

}  // namespace engine
