#pragma once
#include <optional>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger as the game sees it during the current frame.
struct Touch {
    int fingerId = 0;       // small number, stable for the life of the touch; reused after it ends
    Vector2 position;       // pixels, origin bottom-left
    Vector2 deltaPosition;  // pixels moved since the previous frame; zero in the Began frame
    TouchPhase phase = TouchPhase::Began;
};

// "Began", "Moved", "Stationary", "Ended", "Canceled".
std::string_view TouchPhaseName(TouchPhase phase);
std::optional<TouchPhase> TouchPhaseFromName(std::string_view name);

}  // namespace engine
