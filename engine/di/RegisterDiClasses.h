#pragma once

namespace engine {

// Makes the container's scene components known to scene files (SceneContext).
void RegisterDiClasses();

}  // namespace engine
