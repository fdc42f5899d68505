#pragma once

namespace game {

// Registers every game component class with engine::ClassRegistry, so that scene files can
// name them. Call once at start (and from tests' set-up); calling again does no harm.
void RegisterGameClasses();

}  // namespace game
