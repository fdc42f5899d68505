#pragma once

namespace shell {

// Makes the composition root's components known to scene files (BootStrapInstaller).
void RegisterCompositionClasses();

}  // namespace shell
