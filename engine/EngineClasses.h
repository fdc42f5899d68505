#pragma once

namespace engine {

// Registers every component class of the engine for scene files.
void RegisterEngineClasses();

}  // namespace engine
