#pragma once

namespace shell {

// Whether the device can reach the internet at all.
class ISignalService {
public:
    virtual ~ISignalService() = default;
    // True on mobile data or a local network, false when the platform reports no reachability.
    virtual bool IsSignalExists() const = 0;
};

}  // namespace shell
