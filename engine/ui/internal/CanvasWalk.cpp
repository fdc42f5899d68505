/*
 * Walks a canvas's object tree depth first and hands each enabled graphic to the visitor before
 * those of its children. Placement and clip travel down as by-value arguments, so a change made
 * for one subtree doesn't reach its siblings. At each object ClipsChildren decides whether the
 * clip narrows for what lies below.
 */
#include "engine/ui/internal/CanvasWalk.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    // Rectangles that don't meet give size 0, not a negative one: x 0..10 and 20..30 give x0 = 20,
    // x1 = 10, width 0.
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool IsViewportOf(const ScrollRect* scroll, const SceneObject& object) {
    if (!scroll) return false;
    RectTransform* viewport = scroll->viewport.Get();
    return viewport ? viewport->GetSceneObject() == &object : scroll->GetSceneObject() == &object;
}

void Walk(SceneObject& o, const RectPlacement& parentPlacement, bool isRoot, bool clipped, Rect clip,
          const std::function<void(const WalkedGraphic&)>& visit) {
    if (!o.ActiveInHierarchy() || o.IsPendingDestroy()) return;
    if (!isRoot)
        if (auto* nested = o.GetComponent<Canvas>(); nested && !nested->Enabled()) return;
    RectPlacement placement = parentPlacement;
    // The root keeps the screen placement it was given; an object without a RectTransform passes
    // its parent's placement on.
    if (auto* rt = o.GetComponent<RectTransform>(); rt && !isRoot) placement = rt->PlaceIn(parentPlacement);

    for (Graphic* g : o.GetComponents<Graphic>()) {
        if (!g->Enabled()) continue;
        visit(WalkedGraphic{g, placement, clipped, clip});
    }
    // Tested after the object's own graphics were visited, so a mask's own picture is clipped by
    // its ancestors but not by itself.
    if (ClipsChildren(o)) {
        Rect own = placement.CanvasRect();
        clip = clipped ? Intersect(clip, own) : own;
        clipped = true;
    }
    // Index loop: a visitor may not reparent, but stays safe if a child list grows.
    const auto& children = o.GetTransform().Children();
    for (std::size_t i = 0; i < children.size(); ++i)
        Walk(*children[i]->GetSceneObject(), placement, false, clipped, clip, visit);
}

}  // namespace

bool ClipsChildren(const SceneObject& object) {
    if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->Enabled()) return true;
    if (IsViewportOf(object.GetComponent<ScrollRect>(), object)) return true;
    // Looks one level up only: a viewport counts when it is a direct child of its scroll view.
    if (SceneObject* parent = object.Parent())
        return IsViewportOf(parent->GetComponent<ScrollRect>(), object);
    return false;
}

void WalkCanvas(Canvas& root, const std::function<void(const WalkedGraphic&)>& visit) {
    Walk(*root.GetSceneObject(), RectTransform::ScreenPlacement(&root), true, false, Rect(), visit);
}

}  // namespace engine
