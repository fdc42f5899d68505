/*
 * Chooses the web build's output: the WebAudio backend when the page has an AudioContext,
 * otherwise null with a warning.
 */
#include "engine/audio/internal/AudioPlatform.h"

#include "engine/audio/web/AudioBackendWebAudio.h"
#include "engine/log/Log.h"

namespace engine::internal {

std::unique_ptr<AudioBackend> AudioPlatform::OpenPlaying(std::string& warning) {
    if (!AudioBackendWebAudio::Available()) {
        warning = "AudioDevice: the page has no WebAudio; sound is silent";
        return nullptr;
    }
    Log::Info("AudioDevice: playing through the page's WebAudio");
    return std::make_unique<AudioBackendWebAudio>();
}

// The backend's destructor has already stopped the voices; the page's context and buffers stay for
// a reopen.
void AudioPlatform::Close() {}

std::string AudioPlatform::StartFailureDetail() { return {}; }

}  // namespace engine::internal
