#pragma once
#include <functional>

#include "ads/contracts/IAdsImplementation.h"
#include "shell/runtime/Event.h"

namespace ads {

// The gate between adapters that see an app-open moment and the service that decides the show.
class IAppOpenEventDispatcher {
public:
    // Carries the requesting adapter (not owned).
    using RequestListener = std::function<void(IAdsImplementation* implementation)>;

    virtual ~IAppOpenEventDispatcher() = default;

    // An empty listener is not added (id 0).
    virtual shell::ListenerId SubscribeOnOnAppOpenRequestToShow(RequestListener listener) = 0;
    virtual void UnsubscribeOnOnAppOpenRequestToShow(shell::ListenerId id) = 0;
    virtual void DispatchShowEvent(IAdsImplementation* implementation) = 0;
    virtual void Pause(bool paused) = 0;
};

}  // namespace ads
