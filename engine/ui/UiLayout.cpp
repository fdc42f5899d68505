/*
 * Works out how large interface elements want to be and pushes the sizes down the tree, one axis
 * per walk. The walk settles a parent before visiting its children, while the size queries look
 * the other way: a layout group asks its children through these same functions, so one query can
 * descend through nested groups.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

// A disabled component counts as absent, so the size queries fall through to their next source.
template <class T>
T* EnabledOn(const SceneObject& o) {
    T* c = o.GetComponent<T>();
    return c && c->Enabled() ? c : nullptr;
}

float Along(Vector2 v, RectAxis axis) {
    return axis == RectAxis::Horizontal ? v.x : v.y;
}

float CurrentSize(RectTransform& element, RectAxis axis) {
    return Along(element.Size(), axis);
}

float TextSize(const Text& text, RectTransform& element, RectAxis axis) {
    if (axis == RectAxis::Horizontal) return text.PreferredSize(0).x;
    // Wrapped height depends on the width the element has now, so the horizontal walk must already
    // have set it.
    return text.PreferredSize(text.wrap ? CurrentSize(element, RectAxis::Horizontal) : 0).y;
}

void RebuildAxis(SceneObject& o, RectAxis axis) {
    if (!o.ActiveInHierarchy() || o.IsPendingDestroy()) return;
    // The fitter goes first because the group reads its own size to place children. The children
    // come last, since the group may resize them and their own groups need that result.
    if (auto* fitter = EnabledOn<ContentSizeFitter>(o)) fitter->ApplyAxis(axis);
    if (auto* group = EnabledOn<VerticalLayoutGroup>(o)) group->ApplyAxis(axis);
    // Index loop: children are not added by layout, but stay safe against it.
    const auto& children = o.GetTransform().Children();
    for (std::size_t i = 0; i < children.size(); ++i) RebuildAxis(*children[i]->GetSceneObject(), axis);
}

}  // namespace

void UiLayout::Rebuild(SceneObject& root) {
    RebuildAxis(root, RectAxis::Horizontal);
    RebuildAxis(root, RectAxis::Vertical);
}

float UiLayout::ContentPreferredSize(RectTransform& element, RectAxis axis) {
    SceneObject& o = *element.GetSceneObject();
    if (auto* group = EnabledOn<VerticalLayoutGroup>(o)) return group->PreferredSize(axis);
    if (auto* text = EnabledOn<Text>(o)) return TextSize(*text, element, axis);
    if (auto* image = EnabledOn<UiImage>(o); image && image->sprite) return Along(image->SpriteSize(), axis);
    return CurrentSize(element, axis);
}

float UiLayout::ContentMinSize(RectTransform& element, RectAxis axis) {
    SceneObject& o = *element.GetSceneObject();
    if (auto* group = EnabledOn<VerticalLayoutGroup>(o)) return group->MinSize(axis);
    return 0;
}

float UiLayout::PreferredSize(RectTransform& element, RectAxis axis) {
    if (auto* le = EnabledOn<LayoutElement>(*element.GetSceneObject())) {
        float v = axis == RectAxis::Horizontal ? le->preferredWidth : le->preferredHeight;
        // A negative value means unset and falls through; 0 is a real request and is returned.
        if (v >= 0) return v;
    }
    SceneObject& o = *element.GetSceneObject();
    if (EnabledOn<VerticalLayoutGroup>(o) || EnabledOn<Text>(o)) return ContentPreferredSize(element, axis);
    if (auto* image = EnabledOn<UiImage>(o); image && image->sprite) return Along(image->SpriteSize(), axis);
    // Unlike ContentPreferredSize, the last resort honours the element's fitter, whose new size
    // may not be applied yet when a parent group asks.
    return EffectiveSize(element, axis);
}

float UiLayout::MinSize(RectTransform& element, RectAxis axis) {
    if (auto* le = EnabledOn<LayoutElement>(*element.GetSceneObject())) {
        float v = axis == RectAxis::Horizontal ? le->minWidth : le->minHeight;
        if (v >= 0) return v;
    }
    return ContentMinSize(element, axis);
}

// Predicts what the fitter will set without applying it. It asks only for content sizes, so it
// never calls back into PreferredSize for the same element.
float UiLayout::EffectiveSize(RectTransform& element, RectAxis axis) {
    if (auto* fitter = EnabledOn<ContentSizeFitter>(*element.GetSceneObject())) {
        switch (fitter->FitFor(axis)) {
            case FitMode::PreferredSize:
                return ContentPreferredSize(element, axis);
            case FitMode::MinSize:
                return ContentMinSize(element, axis);
            case FitMode::Unconstrained:
                break;
        }
    }
    return CurrentSize(element, axis);
}

}  // namespace engine
