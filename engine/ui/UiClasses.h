#pragma once

namespace engine {

// Registers every interface component by name for scene files. Safe to call more than once.
void RegisterUiClasses();

}  // namespace engine
