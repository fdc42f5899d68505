/*
 * Runs the initialise pass of the scene context it points to, if that context still exists, then
 * destroys its own object.
 */
#include "engine/di/InitializePassRunner.h"

#include "engine/core/World.h"
#include "engine/di/SceneContext.h"

namespace engine {

void InitializePassRunner::Start() {
    if (SceneContext* c = context.Get()) c->RunInitializePass();
    GetSceneObject()->GetWorld().Destroy(GetSceneObject());
}

}  // namespace engine
