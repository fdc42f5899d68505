#pragma once
#include <memory>
#include <vector>

#include "ads/contracts/IAdsImplementation.h"

namespace ads {

// Adapters are shared: the service's lists and the priority step hold the same objects.
using ImplementationList = std::vector<std::shared_ptr<IAdsImplementation>>;

// Read-only view of the mediation service for the debug panel.
class IAdsDebugInfo {
public:
    virtual ~IAdsDebugInfo() = default;
    // Every adapter built for the store, in build order; the service's own list.
    virtual const ImplementationList& Implementations() const = 0;
    // The adapters in use, highest priority first; the service's own list.
    virtual const ImplementationList& ImplementationsToTrack() const = 0;
};

}  // namespace ads
