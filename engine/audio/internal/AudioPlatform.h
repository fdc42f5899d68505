#pragma once
// What AudioDevice asks of the platform it runs on: the backend that plays, and what closing
// gives back. One implementation per build (audio/desktop: SDL_mixer; audio/web: WebAudio).
// Main thread.
#include <memory>
#include <string>

#include "engine/audio/internal/AudioBackend.h"

namespace engine::internal {

class AudioPlatform {
public:
    // A backend that plays sound, or null: then `warning` says why for the player, or is empty
    // where silence was asked for on purpose.
    static std::unique_ptr<AudioBackend> OpenPlaying(std::string& warning);
    // Gives back what opening (and decoding clips beside a silent device) took; the backend is
    // gone already.
    static void Close();
    // Appended to the warning of a voice that could not start: the platform's reason, if any.
    static std::string StartFailureDetail();
};

}  // namespace engine::internal
