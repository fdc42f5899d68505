#pragma once

namespace shell {

// Makes the composition root's components known to scene files (BootStrapInstaller) and the debug tools that it binds.
void RegisterCompositionClasses();

}  // namespace shell
