// The members of AudioClip that do not depend on the decoder, the same for the mixer and the
// WebAudio backends.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/LogText.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::LoadResource(std::string_view path) {
    auto bytes = Resources::LoadBytes(path);
    if (!bytes) {
        Log::Error("AudioClip: no audio resource '" + LogText::Quote(path) + "'");
        return nullptr;
    }
    return FromBytes(*bytes, path);
}

}  // namespace engine
