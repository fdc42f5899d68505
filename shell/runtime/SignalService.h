#pragma once
#include "shell/runtime/ISignalService.h"

namespace shell {

// Reads the platform's internet reachability on every call. Main thread only.
class SignalService final : public ISignalService {
public:
    bool IsSignalExists() const override;
};

}  // namespace shell
