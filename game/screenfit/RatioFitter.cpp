/*
 * Recomputes an element's anchors on waking and after each frame's updates, so that they span a
 * centred rectangle of the wanted shape. One axis takes the parent's full extent and the other is
 * derived from the ratio, both as fractions of the parent.
 */
#include "game/screenfit/RatioFitter.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void RatioFitter::Reflect(engine::ClassBuilder<RatioFitter>& b) {
    b.Field("aspectRatio", &RatioFitter::aspectRatio)
        .Field("landscapeAspectRatio", &RatioFitter::landscapeAspectRatio, engine::CanBeZero)
        .Field("envelope", &RatioFitter::envelope, engine::CanBeZero);
}

void RatioFitter::Awake() {
    Apply();
}

// After the frame's updates, so a screen that changed this frame is followed before drawing.
void RatioFitter::LateUpdate() {
    Apply();
}

void RatioFitter::Apply() {
    engine::RectTransform& rect = engine::RectTransform::Ensure(*GetSceneObject());
    const engine::Vector2 screen = engine::Canvas::ScreenSize();
    const float ratio = landscapeAspectRatio != 0 && screen.x > screen.y ? landscapeAspectRatio : aspectRatio;
    // Written as a negation so that NaN is rejected as well. The flag limits the error to one log
    // line, since this runs every frame.
    if (!(ratio > 0) || !std::isfinite(ratio)) {
        if (!_reportedBadRatio)
            engine::Log::Error("RatioFitter on " + GetSceneObject()->DebugName() + ": the aspect ratio must be above 0");
        _reportedBadRatio = true;
        return;
    }
    engine::Vector2 parent;
    if (const engine::RectTransform* p = rect.ParentRect())
        parent = p->Size();
    else
        parent = engine::Canvas::ScreenSize();
    // An unsized parent would lead to division by zero; the old anchors stay until a later frame.
    if (!(parent.x > 0) || !(parent.y > 0)) return;
    // Width and height as fractions of the parent's.
    float w = 1, h = 1;
    // In a 1000 by 1000 parent with ratio 0.5, fitting gives w = 0.5, while envelope gives h = 2,
    // so the anchors run from -0.5 to 1.5 and overhang the parent.
    const bool parentIsWider = parent.x / parent.y > ratio;
    if (parentIsWider != envelope)
        w = parent.y * ratio / parent.x;
    else
        h = parent.x / ratio / parent.y;
    rect.SetAnchorMin({0.5f - w / 2, 0.5f - h / 2});
    rect.SetAnchorMax({0.5f + w / 2, 0.5f + h / 2});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
}

}  // namespace game
