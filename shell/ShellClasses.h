#pragma once

namespace shell {

// Registers every component class of the shell with engine::ClassRegistry, so that scene files
// can name them. Safe to call more than once.
void RegisterShellClasses();

}  // namespace shell
