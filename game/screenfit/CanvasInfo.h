#pragma once
// Lives in the shell, where the house ads share it; the game uses it by its short name.
#include "shell/runtime/CanvasInfo.h"

namespace game {
using shell::CanvasInfo;
}  // namespace game
