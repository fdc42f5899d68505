/*
 * Opens and closes a debug panel by switching its object on and off, and registers both as named
 * operations; closing does not destroy the object.
 */
#include "debug_tools/BaseCheatPanel.h"

#include "engine/core/SceneObject.h"

namespace debug_tools {

void BaseCheatPanel::Reflect(engine::ClassBuilder<BaseCheatPanel>& b) {
    b.Operation("Open", &BaseCheatPanel::Open).Operation("Close", &BaseCheatPanel::Close);
}

void BaseCheatPanel::Open() {
    GetSceneObject()->SetActive(true);
}

void BaseCheatPanel::Close() {
    GetSceneObject()->SetActive(false);
}

}  // namespace debug_tools
