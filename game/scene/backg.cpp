/*
 * Publishes this object as the background that BtnBlur looks up.
 */
#include "game/scene/backg.h"

namespace game {

void backg::Start() {
    BG = GetSceneObject();
}

}  // namespace game
