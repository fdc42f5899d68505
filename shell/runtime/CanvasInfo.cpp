/*
 * Finds the nearest canvas scaler at or above an element and derives conversion factors from its
 * settings and the screen size. Init must succeed first; both factors are then worked out anew at
 * each call, so they follow a change of screen size.
 */
#include "shell/runtime/CanvasInfo.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace shell {

void CanvasInfo::Init(const engine::Component& component) {
    // The first scaler found is kept: a later Init with another component changes nothing. After a
    // throw the flag is still false, so Init can be tried again.
    if (_isInited) return;
    for (const engine::Transform* t = &component.GetTransform(); t; t = t->Parent()) {
        if (auto* scaler = t->GetSceneObject()->GetComponent<engine::CanvasScaler>()) {
            canScl = scaler;
            break;
        }
    }
    if (!canScl) throw std::runtime_error("You must have CanvasScaler in up of hierarchy!");
    _isInited = true;
}

float CanvasInfo::CanvasHeight() const {
    engine::SceneObject* object = canScl->GetSceneObject();
    // The rectangle is preferred as it is already in canvas units. Without one, pixels are divided
    // by the canvas scale: 1920 pixels at scale 2 give 960 units.
    if (auto* rect = object->GetComponent<engine::RectTransform>(); rect) return rect->Size().y;
    auto* canvas = object->GetComponent<engine::Canvas>();
    return engine::Canvas::ScreenSize().y / (canvas ? canvas->ScaleFactor() : 1.f);
}

float CanvasInfo::pixels2canvas() const {
    const engine::CanvasScaler* scaler = canScl.Get();
    if (!scaler) return 0;
    engine::Vector2 screen = engine::Canvas::ScreenSize();
    switch (scaler->screenMatchMode) {
        case engine::ScreenMatchMode::MatchWidthOrHeight:
            // The side with the greater weight decides alone, and 0.5 counts as height. A
            // reference height of 1920 on a 960-pixel screen gives 2 units per pixel.
            return scaler->matchWidthOrHeight >= 0.5f ? scaler->referenceResolution.y / screen.y
                                                      : scaler->referenceResolution.x / screen.x;
        case engine::ScreenMatchMode::Expand:
        case engine::ScreenMatchMode::Shrink:
            return CanvasHeight() / screen.y;
    }
    return 0;
}

float CanvasInfo::canvas2pixels() const {
    const engine::CanvasScaler* scaler = canScl.Get();
    if (!scaler) return 0;
    engine::Vector2 screen = engine::Canvas::ScreenSize();
    switch (scaler->screenMatchMode) {
        case engine::ScreenMatchMode::MatchWidthOrHeight:
            // Only the pure cases are converted, by exact comparison. A factor of 0.5 throws here
            // although pixels2canvas gives a value for it.
            if (scaler->matchWidthOrHeight == 0) return screen.x / scaler->referenceResolution.x;
            if (scaler->matchWidthOrHeight == 1) return screen.y / scaler->referenceResolution.y;
            throw std::runtime_error("Code an improved formule for CanvasInfo.canvas2pixels.");
        case engine::ScreenMatchMode::Expand:
        case engine::ScreenMatchMode::Shrink:
            // The inverse of the ratio in pixels2canvas: a canvas 960 units high on 1920 pixels
            // gives 2 here and 0.5 there.
            return screen.y / CanvasHeight();
    }
    return 0;
}

}  // namespace shell
