#pragma once
// The keys of a web page's keyboard events, by their physical "code" ("KeyA", "Digit0",
// "Escape", "ArrowUp", "NumpadEnter"), as the web build's input reads them.
#include <string_view>

#include "engine/input/Key.h"

namespace engine {

// Key::None for codes the game does not use.
Key KeyFromPageCode(std::string_view code);

}  // namespace engine
