#include "shell/composition/RegisterCompositionClasses.h"

#include "debug_tools/DebugToolsClasses.h"
#include "engine/core/ClassRegistry.h"
#include "shell/composition/BootStrapInstaller.h"

namespace shell {

void RegisterCompositionClasses() {
    engine::ClassRegistry::Add<BootStrapInstaller>();
    debug_tools::RegisterDebugToolsClasses();
}

}  // namespace shell
