/*
 * Adds the SceneContext component class to the engine's class registry.
 */
#include "engine/di/RegisterDiClasses.h"

#include "engine/core/ClassRegistry.h"
#include "engine/di/SceneContext.h"

namespace engine {

void RegisterDiClasses() {
    ClassRegistry::Add<SceneContext>();
}

}  // namespace engine
