/*
 * Adds BootStrapInstaller to the class registry directly and leaves the house-ad and consent
 * components to their own layers' register functions.
 */
#include "shell/composition/RegisterCompositionClasses.h"

#include "ads/house/RegisterHouseClasses.h"
#include "consent/ConsentClasses.h"
#include "engine/core/ClassRegistry.h"
#include "shell/composition/BootStrapInstaller.h"

namespace shell {

void RegisterCompositionClasses() {
    engine::ClassRegistry::Add<BootStrapInstaller>();
    ads::RegisterHouseClasses();
    consent::RegisterConsentClasses();
}

}  // namespace shell
