/*
 * Starts one-shot and looping effects on a caller's audio source, asking MyAudioSettings for the
 * sound switch before each start. The shorter overloads forward with a scale of 1, and the random
 * ones end in PlaySound, which does the null checks. The switch is read only at the start, so a
 * loop already running goes on until StopLooping is called.
 */
#include "game/scene/AudioUtils.h"

#include <random>

#include "game/scene/MyAudioSettings.h"

namespace game {

void AudioUtils::PlaySound(engine::AudioSource* audioSource,
                           const std::shared_ptr<engine::AudioClip>& audioClip) {
    PlaySound(audioSource, audioClip, 1);
}

void AudioUtils::PlaySound(engine::AudioSource* audioSource,
                           const std::shared_ptr<engine::AudioClip>& audioClip, float volumeScale) {
    if (!MyAudioSettings::IsSoundOn() || !audioSource || !audioClip) return;
    audioSource->PlayOneShot(audioClip, volumeScale);
}

void AudioUtils::PlayRandomSound(engine::AudioSource* audioSource,
                                 const std::vector<std::shared_ptr<engine::AudioClip>>& audioClips) {
    PlayRandomSound(audioSource, audioClips, 1);
}

void AudioUtils::PlayRandomSound(engine::AudioSource* audioSource,
                                 const std::vector<std::shared_ptr<engine::AudioClip>>& audioClips,
                                 float volumeScale) {
    if (!MyAudioSettings::IsSoundOn() || audioClips.empty()) return;
    // Seeded once, on the first call that gets this far, then shared by later calls.
    static std::mt19937 random{std::random_device{}()};
    // Both bounds are inclusive: three clips give 0, 1 or 2. The empty check above keeps size() -
    // 1 from wrapping around.
    std::uniform_int_distribution<std::size_t> pick(0, audioClips.size() - 1);
    PlaySound(audioSource, audioClips[pick(random)], volumeScale);
}

void AudioUtils::StartLoopingSound(engine::AudioSource* audioSource,
                                   const std::shared_ptr<engine::AudioClip>& audioClip) {
    if (!MyAudioSettings::IsSoundOn() || !audioSource) return;
    audioSource->loop = true;
    audioSource->clip = audioClip;
    audioSource->Play();
}

void AudioUtils::StopLooping(engine::AudioSource* audioSource) {
    if (!audioSource) return;
    audioSource->loop = false;
    audioSource->Stop();
}

}  // namespace game
