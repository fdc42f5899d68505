/*
 * Treats any reachability other than NotReachable as a signal, whatever the connection type.
 */
#include "shell/runtime/SignalService.h"

#include "engine/platform/Platform.h"

namespace shell {

bool SignalService::IsSignalExists() const {
    return engine::Platform::InternetReachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace shell
