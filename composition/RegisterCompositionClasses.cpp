/*
 * Gathers the class registrations behind one call: the installer goes into the class registry
 * directly, and the rest is left to one function per layer.
 */
#include "composition/RegisterCompositionClasses.h"

#include "ads/house/RegisterHouseClasses.h"
#include "ads/service/RegisterAdsServiceClasses.h"
#include "composition/BootStrapInstaller.h"
#include "consent/ConsentClasses.h"
#include "debug_tools/DebugToolsClasses.h"
#include "engine/core/ClassRegistry.h"

namespace shell {

void RegisterCompositionClasses() {
    engine::ClassRegistry::Add<BootStrapInstaller>();
    ads::RegisterHouseClasses();
    ads::RegisterAdsServiceClasses();
    consent::RegisterConsentClasses();
    debug_tools::RegisterDebugToolsClasses();
}

}  // namespace shell
