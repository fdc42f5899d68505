#pragma once
namespace consent {

class IConsentImplementation;

// The back end, for the debug panel only.
class IConsentServiceDebug {
public:
    virtual ~IConsentServiceDebug() = default;
    // Null when there is no back end; owned by the service.
    virtual IConsentImplementation* Implementation() const = 0;
};

}  // namespace consent
