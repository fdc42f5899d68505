/*
 * Converts touch phases to their names and back through one table indexed by the enum's value, so
 * the table must keep the enum's order.
 */
#include "engine/input/Touch.h"

#include <array>

namespace engine {
namespace {

constexpr std::array<std::string_view, 5> PHASE_NAMES = {"Began", "Moved", "Stationary", "Ended", "Canceled"};

}  // namespace

std::string_view TouchPhaseName(TouchPhase phase) {
    return PHASE_NAMES[static_cast<std::size_t>(phase)];
}

std::optional<TouchPhase> TouchPhaseFromName(std::string_view name) {
    for (std::size_t i = 0; i < PHASE_NAMES.size(); ++i)
        if (PHASE_NAMES[i] == name) return static_cast<TouchPhase>(i);
    return std::nullopt;
}

}  // namespace engine
