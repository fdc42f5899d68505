#pragma once

namespace shell {

// Makes the composition root's components known to scene files (BootStrapInstaller), the house ads and the debug tools.
void RegisterCompositionClasses();

}  // namespace shell
