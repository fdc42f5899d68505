#pragma once
// Converts between screen pixels and canvas units for an element, from the canvas scaler above it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasScaler.h"

namespace shell {

class CanvasInfo {
public:
    engine::Handle<engine::CanvasScaler> canScl;  // the first scaler on the element or above it

    // Once; throws std::runtime_error "You must have CanvasScaler in up of hierarchy!" when no
    // scaler is found (inactive ones count).
    void Init(const engine::Component& component);
    bool IsInited() const { return _isInited; }
    // Canvas units per screen pixel; 0 for a mode it cannot tell (and before Init).
    float pixels2canvas() const;
    // Screen pixels per canvas unit; throws std::runtime_error "Code an improved formule for
    // CanvasInfo.canvas2pixels." for a match factor other than exactly 0 or 1.
    float canvas2pixels() const;

private:
    float CanvasHeight() const;  // the scaler's canvas rectangle height, canvas units
    bool _isInited = false;
};

}  // namespace shell
