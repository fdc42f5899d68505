/*
 * Starts from the struct defaults and shortens interstitial and app-open ads to 3 seconds, while
 * rewarded formats keep their 5.
 */
#include "sdk/world/AdWorldDescription.h"

namespace sdk::world {

AdWorldDescription AdWorldDescription::Default() {
    AdWorldDescription d;
    for (NetworkBehaviour& n : d.networks) {
        n.Format(AdFormat::Banner).durationSeconds = 0;
        n.Format(AdFormat::Interstitial).durationSeconds = 3;
        n.Format(AdFormat::AppOpen).durationSeconds = 3;
    }
    return d;
}

}  // namespace sdk::world
