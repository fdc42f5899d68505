#pragma once

namespace engine {

// Registers the animator, particle system, audio source and screen capture components with the
// scene loader. Safe to call more than once.
void RegisterMediaClasses();

}  // namespace engine
