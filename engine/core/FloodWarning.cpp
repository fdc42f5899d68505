/*
 * One counter decides both whether a drop is logged and what End reports.
 */
#include "engine/core/FloodWarning.h"

#include <utility>

#include "engine/log/Log.h"

namespace engine {

FloodWarning::FloodWarning(std::string what) : _what(std::move(what)) {}

void FloodWarning::Dropped(std::string_view detail) {
    if (_count++ == 0) Log::Warning(_what + "; " + std::string(detail));
}

void FloodWarning::End() {
    // Five drops log one detailed line, then "4 more dropped".
    if (_count > 1) Log::Warning(_what + "; " + std::to_string(_count - 1) + " more dropped");
    _count = 0;
}

}  // namespace engine
