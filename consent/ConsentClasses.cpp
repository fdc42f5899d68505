/*
 * Adds ConsentRevokeButton to the engine's class registry under the consent module.
 */
#include "consent/ConsentClasses.h"

#include "consent/ConsentRevokeButton.h"
#include "engine/core/ClassRegistry.h"

namespace consent {

void RegisterConsentClasses() {
    engine::ClassRegistry::Add<ConsentRevokeButton>();
}

}  // namespace consent
