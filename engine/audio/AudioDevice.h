#pragma once
// Class-wide sound output over SDL2_mixer. Main thread only.
//
// Open() uses the system's audio device; when there is none (no driver, the open fails, or
// SDL_AUDIODRIVER=dummy) it falls back to the silent backend, which plays nothing but keeps the
// same bookkeeping: voices run for their clip's length, measured by Update(realDeltaSeconds), so
// game logic that waits for a sound to end behaves as on a device. Playing or loading a clip opens
// the device if nobody has.
//
// On a device that plays samples, a voice of a clip still converting (AudioClip) waits, playing
// from its clip's beginning at the first Update after the conversion; meanwhile it counts as
// playing at time 0, and stopping it or its source ending simply drops it. Close waits for
// conversions still running.
//
// The global pause (as the ads layer uses during full-screen ads) freezes every voice, including
// those started while paused; IsPlaying stays true for paused voices. The master volume scales
// every voice.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceHandle.h"

namespace engine {

class AudioDevice {
public:
    static constexpr int MAX_VOICES = 32;  // sounds at once; more are refused with a warning

    static void Open();
    // The silent backend whatever devices exist: tests and headless runs.
    static void OpenSilent();
    // Stops every voice; clips stay valid and play again after the next Open.
    static void Close();
    static bool IsOpen();
    static bool IsSilent();

    // Once per frame with the real (unscaled) frame duration.
    static void Update(double realDeltaSeconds);

    // Volumes are 0..1 (clamped). A null handle when the clip is null or every voice is busy.
    static VoiceHandle PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume = 1);
    static VoiceHandle Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume = 1);
    static void Stop(VoiceHandle voice);
    static void StopAll();
    static void SetVolume(VoiceHandle voice, float volume);
    static float Volume(VoiceHandle voice);  // 0 for a voice that is not playing
    static bool IsPlaying(VoiceHandle voice);
    // Seconds into the clip (wraps for loops); measured by Update, so approximate on a device.
    static double Time(VoiceHandle voice);
    static int PlayingCount();

    static void SetPaused(bool paused);
    static bool IsPaused();
    static void SetMasterVolume(float volume);
    static float MasterVolume();
};

}  // namespace engine
