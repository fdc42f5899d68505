#pragma once
// A sound player on a scene object, over the class-wide AudioDevice: one main voice (Play, with
// the source's clip and loop flag) plus any number of one-shots. Volume and mute apply to all of
// them, also while they play (picked up in LateUpdate, so a change made in any Update is heard
// the same frame). Disabling or destroying the source stops everything it plays.
//
// The device's global pause freezes these voices like all others; IsPlaying stays true then.
// Pause/UnPause of one source stop its main voice and start it again from the beginning, since
// the device cannot pause a single voice or seek.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceHandle.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/TypeOps.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_CLASS(AudioSource, Component)
public:
    std::shared_ptr<AudioClip> clip;  // what Play plays; may be null
    float volume = 1;                 // 0..1 (clamped when applied)
    bool loop = false;                // taken when Play starts the clip
    bool playOnAwake = true;          // Play whenever the source is enabled
    bool mute = false;                // plays on at volume 0

    ~AudioSource() override;

    // Sets `volume` and gives it to the voices at once; a plain write of the field reaches them
    // at the end of the frame.
    void SetVolume(float value);
    // Starts the clip from its beginning (stopping the previous play of the main voice).
    void Play();
    // Plays `oneShot` once at volume × volumeScale, beside whatever else the source plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    // Stops the main voice and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // The main voice is playing (or frozen by the global pause); false while paused by Pause.
    bool IsPlaying() const;
    bool IsPaused() const { return _paused; }
    // One-shots still sounding.
    int OneShotCount() const;
    // The device voice of the last Play; reads as not playing once it ended or was stopped.
    VoiceHandle MainVoice() const { return _voice; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    static void Reflect(ClassBuilder<AudioSource>& b);
    float EffectiveVolume() const;
    void ApplyVolume();
    void StopAllVoices();

    VoiceHandle _voice;
    std::vector<std::pair<VoiceHandle, float>> _oneShots;  // voice and its volume scale
    float _appliedVolume = -1;                             // the effective volume the voices have
    bool _paused = false;
};

}  // namespace engine
