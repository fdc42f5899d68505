/*
 * Hands out channel numbers counting up from 0, starting over before the int overflows.
 */
#include "engine/audio/internal/AudioBackendSilent.h"

#include <limits>

namespace engine {

int AudioBackendSilent::Start(const AudioClip&, bool, float, bool) {
    if (_nextChannel == std::numeric_limits<int>::max()) _nextChannel = 0;
    return _nextChannel++;
}

}  // namespace engine
