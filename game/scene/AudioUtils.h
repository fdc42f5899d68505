#pragma once
// Sound effects that respect the player's sound switch.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace game {

class AudioUtils {
public:
    // Once, at `volumeScale` of the source's volume; nothing while sound is off.
    static void PlaySound(engine::AudioSource* audioSource,
                          const std::shared_ptr<engine::AudioClip>& audioClip);
    static void PlaySound(engine::AudioSource* audioSource,
                          const std::shared_ptr<engine::AudioClip>& audioClip, float volumeScale);
    // One clip chosen uniformly; an empty list plays nothing.
    static void PlayRandomSound(engine::AudioSource* audioSource,
                                const std::vector<std::shared_ptr<engine::AudioClip>>& audioClips);
    static void PlayRandomSound(engine::AudioSource* audioSource,
                                const std::vector<std::shared_ptr<engine::AudioClip>>& audioClips,
                                float volumeScale);
    static void StartLoopingSound(engine::AudioSource* audioSource,
                                  const std::shared_ptr<engine::AudioClip>& audioClip);
    // Stops whether or not sound is on, so a loop started earlier can always be ended.
    static void StopLooping(engine::AudioSource* audioSource);
};

}  // namespace game
