/*
 * Keeps two layouts for one object and writes the one that suits the screen's shape into the
 * components beside it. Waking records the designed values and then applies a layout; after that
 * each late update compares the screen with the layout in force and applies the other one when
 * they differ. The recorded values are the only way back to portrait, so they must be read before
 * anything is overwritten. Lists are also placed again when their number of active children
 * changes.
 */
#include "engine/ui/ScreenShapeLayout.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"

namespace engine {

void ScreenShapeLayout::Reflect(ClassBuilder<ScreenShapeLayout>& b) {
    constexpr auto optional = CanBeZero | CanBeNegative;
    b.Field("rect", &ScreenShapeLayout::rect, CanBeZero)
        .Field("landscapeAnchorMin", &ScreenShapeLayout::landscapeAnchorMin, optional)
        .Field("landscapeAnchorMax", &ScreenShapeLayout::landscapeAnchorMax, optional)
        .Field("landscapePivot", &ScreenShapeLayout::landscapePivot, optional)
        .Field("landscapeAnchoredPosition", &ScreenShapeLayout::landscapeAnchoredPosition, optional)
        .Field("landscapeSizeDelta", &ScreenShapeLayout::landscapeSizeDelta, optional)
        .Field("scale", &ScreenShapeLayout::scale, CanBeZero)
        .Field("landscapeScale", &ScreenShapeLayout::landscapeScale, optional)
        .Field("position", &ScreenShapeLayout::position, CanBeZero)
        .Field("landscapePosition", &ScreenShapeLayout::landscapePosition, optional)
        .Field("list", &ScreenShapeLayout::list, CanBeZero)
        .Field("landscapeChildAnchor", &ScreenShapeLayout::landscapeChildAnchor, optional)
        .Field("landscapeChildPivot", &ScreenShapeLayout::landscapeChildPivot, optional)
        .Field("landscapeFirstChildPosition", &ScreenShapeLayout::landscapeFirstChildPosition, optional)
        .Field("landscapeStep", &ScreenShapeLayout::landscapeStep, optional)
        .Field("landscapeScrollHorizontal", &ScreenShapeLayout::landscapeScrollHorizontal, CanBeZero)
        .Field("landscapeScrollVertical", &ScreenShapeLayout::landscapeScrollVertical, CanBeZero)
        .Field("scaler", &ScreenShapeLayout::scaler, CanBeZero)
        .Field("landscapeReferenceResolution", &ScreenShapeLayout::landscapeReferenceResolution, optional)
        .Field("landscapeMatchWidthOrHeight", &ScreenShapeLayout::landscapeMatchWidthOrHeight, optional)
        .Field("landscapeOrthographicSize", &ScreenShapeLayout::landscapeOrthographicSize, optional)
        .Field("landscapeSprite", &ScreenShapeLayout::landscapeSprite, CanBeNull);
}

// The event is built on first use, so code may subscribe before any component exists.
Event<>& ScreenShapeLayout::OnLayoutSwitched() {
    static Event<> event;
    return event;
}

bool ScreenShapeLayout::IsLandscapeScreen() {
    const Vector2 screen = Canvas::ScreenSize();
    // A square screen counts as portrait.
    return screen.x > screen.y;
}

void ScreenShapeLayout::Awake() {
    // Must come before Apply, which may overwrite the very values read here. No event is raised
    // for this first layout.
    Capture();
    Apply(IsLandscapeScreen());
}

// After the frame's updates, so that a screen which turned this frame is followed before drawing;
// a list is laid out again once the code that fills it has added its entries.
void ScreenShapeLayout::LateUpdate() {
    const bool landscape = IsLandscapeScreen();
    if (!_applied || landscape != _landscape) {
        Apply(landscape);
        // Raised after Apply, so listeners read the new layout.
        OnLayoutSwitched().Invoke();
    } else if (list && ActiveChildCount() != _placedChildren) {
        PlaceChildren(landscape);
    }
}

void ScreenShapeLayout::Capture() {
    // A second reading could take landscape values for the designed ones.
    if (_captured) return;
    _captured = true;
    SceneObject& o = *GetSceneObject();
    Transform& t = o.GetTransform();
    _designed.scale = t.LocalScale();
    _designed.position = t.LocalPosition();
    if (auto* r = o.GetComponent<RectTransform>()) {
        _designed.anchorMin = r->AnchorMin();
        _designed.anchorMax = r->AnchorMax();
        _designed.pivot = r->Pivot();
        _designed.anchoredPosition = r->AnchoredPosition();
        _designed.sizeDelta = r->SizeDelta();
    }
    // The designed step needs two children with a RectTransform: child 0 at y -50 and child 1 at y
    // -170 give (0, -120). With fewer, the step stays zero.
    if (list && t.ChildCount() > 0) {
        if (auto* first = t.GetChild(0)->GetSceneObject()->GetComponent<RectTransform>()) {
            _designed.childAnchorMin = first->AnchorMin();
            _designed.childAnchorMax = first->AnchorMax();
            _designed.childPivot = first->Pivot();
            _designed.firstChildPosition = first->AnchoredPosition();
            if (t.ChildCount() > 1)
                if (auto* second = t.GetChild(1)->GetSceneObject()->GetComponent<RectTransform>())
                    _designed.step = second->AnchoredPosition() - first->AnchoredPosition();
        }
    }
    if (t.Parent())
        if (auto* scroll = t.Parent()->GetSceneObject()->GetComponent<ScrollRect>()) {
            _designed.scrollHorizontal = scroll->horizontal;
            _designed.scrollVertical = scroll->vertical;
        }
    if (auto* s = o.GetComponent<CanvasScaler>()) {
        _designed.referenceResolution = s->referenceResolution;
        _designed.matchWidthOrHeight = s->matchWidthOrHeight;
    }
    if (auto* c = o.GetComponent<Camera>()) _designed.orthographicSize = c->orthographicSize;
    // A SpriteRenderer takes precedence over a UiImage; Apply tests them in the same order, so the
    // picture goes back to the component it came from.
    if (auto* r = o.GetComponent<SpriteRenderer>())
        _designed.sprite = r->sprite;
    else if (auto* image = o.GetComponent<UiImage>())
        _designed.sprite = image->sprite;
}

void ScreenShapeLayout::Apply(bool landscape) {
    // The designed layout stands as loaded until the first switch away from it.
    const bool switching = _applied || landscape;
    // Set after switching has been worked out from the old value. Switching is therefore false
    // only for a first call in portrait, which leaves the scroll position as loaded.
    _applied = true;
    _landscape = landscape;
    SceneObject& o = *GetSceneObject();
    Transform& t = o.GetTransform();
    const Designed& d = _designed;
    if (rect)
        if (auto* r = o.GetComponent<RectTransform>()) {
            r->SetAnchorMin(landscape ? landscapeAnchorMin : d.anchorMin);
            r->SetAnchorMax(landscape ? landscapeAnchorMax : d.anchorMax);
            r->SetPivot(landscape ? landscapePivot : d.pivot);
            r->SetAnchoredPosition(landscape ? landscapeAnchoredPosition : d.anchoredPosition);
            r->SetSizeDelta(landscape ? landscapeSizeDelta : d.sizeDelta);
        }
    // The scale and position flags work without a RectTransform, since both values live on the
    // Transform.
    if (scale) t.SetLocalScale(landscape ? landscapeScale : d.scale);
    if (position) t.SetLocalPosition(landscape ? landscapePosition : d.position);
    if (scaler)
        if (auto* s = o.GetComponent<CanvasScaler>()) {
            s->referenceResolution = landscape ? landscapeReferenceResolution : d.referenceResolution;
            s->matchWidthOrHeight = landscape ? landscapeMatchWidthOrHeight : d.matchWidthOrHeight;
        }
    // Zero or less leaves the camera alone in both orientations, so its size can then be driven by
    // other code.
    if (landscapeOrthographicSize > 0)
        if (auto* c = o.GetComponent<Camera>())
            c->orthographicSize = landscape ? landscapeOrthographicSize : d.orthographicSize;
    // Without a landscape picture nothing is written in portrait either, and a sprite set at run
    // time survives a turn.
    if (landscapeSprite) {
        const std::shared_ptr<Sprite>& picture = landscape ? landscapeSprite : d.sprite;
        if (auto* r = o.GetComponent<SpriteRenderer>())
            r->sprite = picture;
        else if (auto* image = o.GetComponent<UiImage>())
            image->sprite = picture;
    }
    if (list) {
        if (t.Parent())
            if (auto* scroll = t.Parent()->GetSceneObject()->GetComponent<ScrollRect>()) {
                scroll->horizontal = landscape ? landscapeScrollHorizontal : d.scrollHorizontal;
                scroll->vertical = landscape ? landscapeScrollVertical : d.scrollVertical;
                // A scroll offset from the other layout means nothing along the new axis. The
                // glide is stopped and the list goes to its start: 0 lines up the left edges, 1
                // the top edges.
                if (switching) {
                    scroll->StopMovement();
                    scroll->SetNormalizedPosition({0, 1});
                }
            }
        // Runs after the rect block because it replaces the size delta written there with the
        // list's own length.
        PlaceChildren(landscape);
    }
}

// Counts each child's own active flag, so hiding the whole list by a parent does not change the
// count and causes no new layout.
int ScreenShapeLayout::ActiveChildCount() const {
    int count = 0;
    for (const Transform* child : GetSceneObject()->GetTransform().Children())
        if (child->GetSceneObject()->ActiveSelf()) ++count;
    return count;
}

void ScreenShapeLayout::PlaceChildren(bool landscape) {
    Transform& t = GetSceneObject()->GetTransform();
    const Designed& d = _designed;
    const Vector2 anchorMin = landscape ? landscapeChildAnchor : d.childAnchorMin;
    // Landscape uses one point for both anchors, so children keep their own size; the designed
    // anchors may differ and stretch them.
    const Vector2 anchorMax = landscape ? landscapeChildAnchor : d.childAnchorMax;
    const Vector2 pivot = landscape ? landscapeChildPivot : d.childPivot;
    const Vector2 first = landscape ? landscapeFirstChildPosition : d.firstChildPosition;
    const Vector2 step = landscape ? landscapeStep : d.step;
    for (int i = 0; i < t.ChildCount(); ++i) {
        auto* r = t.GetChild(i)->GetSceneObject()->GetComponent<RectTransform>();
        if (!r) continue;
        r->SetAnchorMin(anchorMin);
        r->SetAnchorMax(anchorMax);
        r->SetPivot(pivot);
        // The slot is the sibling index, hidden children included. With the first at (0, -50) and
        // a step of (0, -120), child 2 goes to (0, -290).
        r->SetAnchoredPosition(first + step * static_cast<float>(i));
    }
    // As the list's owner sizes it: one step per shown entry.
    _placedChildren = ActiveChildCount();
    if (auto* r = GetSceneObject()->GetComponent<RectTransform>()) {
        const float n = static_cast<float>(_placedChildren);
        // The step is negative for lists running down or left, hence the absolute value: three
        // entries at (0, -120) give (0, 360). An axis without a step gets 0, which leaves it
        // exactly as wide as its anchor span.
        r->SetSizeDelta({std::fabs(step.x * n), std::fabs(step.y * n)});
    }
}

}  // namespace engine
