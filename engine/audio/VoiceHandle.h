#pragma once
#include <cstdint>

namespace engine {

// A sound started on the AudioDevice. Ids are never reused, so a handle of a finished sound
// simply reads as not playing.
struct VoiceHandle {
    std::uint64_t id = 0;  // 0: no sound

    constexpr bool IsNull() const { return id == 0; }
    constexpr bool operator==(const VoiceHandle&) const = default;
};

}  // namespace engine
