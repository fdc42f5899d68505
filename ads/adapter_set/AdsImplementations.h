#pragma once
// The network adapters of this build, in their build order.
#include "ads/contracts/IAdsDebugInfo.h"

namespace engine {
class DiContainer;
}

namespace ads {

class AdsImplementations {
public:
    // A new list of the network adapters, each made with the container.
    static ImplementationList Create(engine::DiContainer& container);
};

}  // namespace ads
