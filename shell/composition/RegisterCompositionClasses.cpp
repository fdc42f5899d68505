#include "shell/composition/RegisterCompositionClasses.h"

#include "engine/core/ClassRegistry.h"
#include "shell/composition/BootStrapInstaller.h"

namespace shell {

void RegisterCompositionClasses() {
    engine::ClassRegistry::Add<BootStrapInstaller>();
}

}  // namespace shell
