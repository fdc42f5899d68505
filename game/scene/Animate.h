#pragma once
// Lives in the shell, where the house ads share it; the game uses it by its short name.
#include "shell/runtime/Animate.h"

namespace game {
using shell::Animate;
}  // namespace game
