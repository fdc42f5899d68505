#pragma once

namespace shell {

// Makes the composition root's components known to scene files (BootStrapInstaller), and those of
// the framework layers it wires up (the house ads, the consent revoke button, the debug tools).
void RegisterCompositionClasses();

}  // namespace shell
