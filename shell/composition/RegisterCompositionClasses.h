#pragma once

namespace shell {

// Makes the composition root's components known to scene files (BootStrapInstaller), and those of
// the framework layers it wires up (the house-ad view, the consent revoke button).
void RegisterCompositionClasses();

}  // namespace shell
