/*
 * Picks the reachability from three sources in order: the override, the environment setting, then
 * the route table. Nothing is cached, so each call reflects the present state.
 */
#include "engine/platform/internal/NetworkState.h"

#include <cstdlib>

#include "engine/core/LogText.h"
#include "engine/log/Log.h"
#include "engine/platform/internal/SystemFacts.h"

namespace engine::internal {

NetworkReachability NetworkState::Reachability() {
    if (_override) return *_override;
    if (const char* env = std::getenv("PAVLETTE_REACHABILITY"); env && *env) {
        if (auto simulated = SystemFacts::ParseReachability(env)) return *simulated;
        // Repeats of the same bad value stay silent; a different bad value warns again.
        if (_warnedValue != env) {
            _warnedValue = env;
            Log::Warning("PAVLETTE_REACHABILITY: unknown value '" + LogText::Quote(env) +
                         "' (expected none, carrier or lan); using the real network state");
        }
    }
    return SystemFacts::DetectReachability();
}

}  // namespace engine::internal
