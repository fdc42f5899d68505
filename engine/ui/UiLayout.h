#pragma once
// The layout pass: content size fitters and layout groups of a tree, applied top-down, all
// widths first and then all heights (wrapped text is measured at its final width). Run before
// drawing and before pointer events by Canvas::ForceUpdateCanvases; a scroll view runs it on
// its content every frame.
#include "engine/ui/RectTransform.h"

namespace engine {

class SceneObject;

class UiLayout {
public:
    // Applies every enabled ContentSizeFitter and VerticalLayoutGroup at or below `root`.
    static void Rebuild(SceneObject& root);

    // What an element asks of a group: a LayoutElement's value, else its layout group's, else its
    // text's, else its image sprite's, else its current size (preferred) or 0 (min).
    static float PreferredSize(RectTransform& element, RectAxis axis);
    static float MinSize(RectTransform& element, RectAxis axis);
    // What its own content asks (layout group, text or image sprite), ignoring LayoutElement; for fitters.
    static float ContentPreferredSize(RectTransform& element, RectAxis axis);
    static float ContentMinSize(RectTransform& element, RectAxis axis);
    // The size it will have once its own fitter has run (its current size when it has none).
    static float EffectiveSize(RectTransform& element, RectAxis axis);
};

}  // namespace engine
