#pragma once

namespace engine {

// Registers the 2D scene components (sprite renderer, camera, colliders) for scene files.
void RegisterScene2dClasses();

}  // namespace engine
