/*
 * Measures an element's content along one axis through UiLayout and writes that size into its
 * RectTransform, so width and height can follow the content separately.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/UiLayout.h"

namespace engine {

void ContentSizeFitter::Reflect(ClassBuilder<ContentSizeFitter>& b) {
    b.Field("horizontalFit", &ContentSizeFitter::horizontalFit, CanBeZero)
        .Field("verticalFit", &ContentSizeFitter::verticalFit, CanBeZero);
}

void ContentSizeFitter::ApplyAxis(RectAxis axis) {
    FitMode mode = FitFor(axis);
    // Leaves before Ensure, so a free axis changes nothing on the object.
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rt = RectTransform::Ensure(*GetSceneObject());
    float size = mode == FitMode::MinSize ? UiLayout::ContentMinSize(rt, axis)
                                          : UiLayout::ContentPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine
