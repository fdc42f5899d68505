/*
 * Switches an object between the layout it was loaded with and a second set of values for
 * landscape screens. Awake records the loaded values and applies the set that fits the screen;
 * LateUpdate compares the screen with the last applied orientation and applies again when it has
 * changed. Recording has to come before the first Apply, because Apply overwrites the very
 * properties that are recorded. For a list, the children are also placed in a row of equal steps,
 * and again whenever the number of active ones changes.
 */
#include "engine/ui/AspectLayout.h"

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

void AspectLayout::Reflect(ClassBuilder<AspectLayout>& b) {
    constexpr auto optional = CanBeZero | CanBeNegative;
    b.Field("rect", &AspectLayout::rect, CanBeZero)
        .Field("landscapeAnchorMin", &AspectLayout::landscapeAnchorMin, optional)
        .Field("landscapeAnchorMax", &AspectLayout::landscapeAnchorMax, optional)
        .Field("landscapePivot", &AspectLayout::landscapePivot, optional)
        .Field("landscapeAnchoredPosition", &AspectLayout::landscapeAnchoredPosition, optional)
        .Field("landscapeSizeDelta", &AspectLayout::landscapeSizeDelta, optional)
        .Field("scale", &AspectLayout::scale, CanBeZero)
        .Field("landscapeScale", &AspectLayout::landscapeScale, optional)
        .Field("position", &AspectLayout::position, CanBeZero)
        .Field("landscapePosition", &AspectLayout::landscapePosition, optional)
        .Field("list", &AspectLayout::list, CanBeZero)
        .Field("landscapeChildAnchor", &AspectLayout::landscapeChildAnchor, optional)
        .Field("landscapeChildPivot", &AspectLayout::landscapeChildPivot, optional)
        .Field("landscapeFirstChildPosition", &AspectLayout::landscapeFirstChildPosition, optional)
        .Field("landscapeStep", &AspectLayout::landscapeStep, optional)
        .Field("landscapeScrollHorizontal", &AspectLayout::landscapeScrollHorizontal, CanBeZero)
        .Field("landscapeScrollVertical", &AspectLayout::landscapeScrollVertical, CanBeZero)
        .Field("scaler", &AspectLayout::scaler, CanBeZero)
        .Field("landscapeReferenceResolution", &AspectLayout::landscapeReferenceResolution, optional)
        .Field("landscapeMatchWidthOrHeight", &AspectLayout::landscapeMatchWidthOrHeight, optional)
        .Field("landscapeOrthographicSize", &AspectLayout::landscapeOrthographicSize, optional)
        .Field("landscapeSprite", &AspectLayout::landscapeSprite, CanBeNull);
}

// One event serves the whole class, and each component invokes it for its own switch: three of
// them in a scene give three calls for one turn of the screen.
Event<>& AspectLayout::OnLayoutSwitched() {
    static Event<> event;
    return event;
}

// A square screen is not landscape: 1920x1080 gives true, 1080x1920 and 1000x1000 give false.
bool AspectLayout::IsLandscapeScreen() {
    const Vector2 screen = Canvas::ScreenSize();
    return screen.x > screen.y;
}

// Applies silently: the event is left to LateUpdate, so listeners hear of later turns but not of
// the starting layout.
void AspectLayout::Awake() {
    Capture();
    Apply(IsLandscapeScreen());
}

// After the frame's updates, so that a screen which turned this frame is followed before drawing;
// a list is laid out again once the code that fills it has added its entries.
void AspectLayout::LateUpdate() {
    const bool landscape = IsLandscapeScreen();
    if (!_applied || landscape != _landscape) {
        // Apply stores the new orientation, which keeps this branch from running again next frame,
        // and it comes before the event so that handlers find this object already switched. Other
        // components may still have their old layout at that moment.
        Apply(landscape);
        OnLayoutSwitched().Invoke();
    } else if (list && ActiveChildCount() != _placedChildren) {
        PlaceChildren(landscape);
    }
}

void AspectLayout::Capture() {
    // A second recording could take landscape values for the designed ones, and the way back would
    // be lost.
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
    // The first two children define the whole row: the first gives anchors, pivot and start, and
    // the distance to the second gives the step. With the first at (0, -50) and the second at (0,
    // -150) the step is (0, -100). With a single child the step keeps its initial value.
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
    // The scroll view is looked up on the parent, as the list itself is the content that moves
    // inside it.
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
    if (auto* r = o.GetComponent<SpriteRenderer>())
        _designed.sprite = r->sprite;
    else if (auto* image = o.GetComponent<UiImage>())
        _designed.sprite = image->sprite;
}

// Writes one of the two value sets. Each group of properties has its own condition, and a group
// that is off is left alone in both orientations, so other code may drive it. Components are
// looked up on every call, and a missing one just skips its group.
void AspectLayout::Apply(bool landscape) {
    // The designed layout stands as loaded until the first switch away from it.
    const bool switching = _applied || landscape;
    _applied = true;
    _landscape = landscape;
    SceneObject& o = *GetSceneObject();
    Transform& t = o.GetTransform();
    const Designed& d = _designed;
    // The size written here lasts only when `list` is off; PlaceChildren runs at the end and sets
    // the size from the number of entries.
    if (rect)
        if (auto* r = o.GetComponent<RectTransform>()) {
            r->SetAnchorMin(landscape ? landscapeAnchorMin : d.anchorMin);
            r->SetAnchorMax(landscape ? landscapeAnchorMax : d.anchorMax);
            r->SetPivot(landscape ? landscapePivot : d.pivot);
            r->SetAnchoredPosition(landscape ? landscapeAnchoredPosition : d.anchoredPosition);
            r->SetSizeDelta(landscape ? landscapeSizeDelta : d.sizeDelta);
        }
    if (scale) t.SetLocalScale(landscape ? landscapeScale : d.scale);
    if (position) t.SetLocalPosition(landscape ? landscapePosition : d.position);
    if (scaler)
        if (auto* s = o.GetComponent<CanvasScaler>()) {
            s->referenceResolution = landscape ? landscapeReferenceResolution : d.referenceResolution;
            s->matchWidthOrHeight = landscape ? landscapeMatchWidthOrHeight : d.matchWidthOrHeight;
        }
    // The size doubles as the switch: zero or less leaves the camera untouched in both
    // orientations.
    if (landscapeOrthographicSize > 0)
        if (auto* c = o.GetComponent<Camera>())
            c->orthographicSize = landscape ? landscapeOrthographicSize : d.orthographicSize;
    // Without a landscape sprite the picture is never touched, not even to restore the designed
    // one. The renderer is tried before the image, in the same order as in Capture, so the sprite
    // goes back to the component it came from.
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
                // False only for a first Apply on a screen that is not landscape, which keeps the
                // scroll position as loaded. Otherwise the scroll direction may have changed, so
                // any movement is stopped and the position reset.
                if (switching) {
                    scroll->StopMovement();
                    scroll->SetNormalizedPosition({0, 1});
                }
            }
        PlaceChildren(landscape);
    }
}

int AspectLayout::ActiveChildCount() const {
    int count = 0;
    for (const Transform* child : GetSceneObject()->GetTransform().Children())
        if (child->GetSceneObject()->ActiveSelf()) ++count;
    return count;
}

// Sets every child from the same start and step, then sizes the list to fit. In landscape one
// anchor serves as both minimum and maximum, so children are not stretched; the designed layout
// keeps its two separate anchors.
void AspectLayout::PlaceChildren(bool landscape) {
    Transform& t = GetSceneObject()->GetTransform();
    const Designed& d = _designed;
    const Vector2 anchorMin = landscape ? landscapeChildAnchor : d.childAnchorMin;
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
        // The index also counts children without a RectTransform, so they leave a gap. With a
        // start of (0, -50) and a step of (0, -100), child 2 lands at (0, -250).
        r->SetAnchoredPosition(first + step * static_cast<float>(i));
    }
    // As the list's owner sizes it: one step per shown entry.
    _placedChildren = ActiveChildCount();
    // The count above is stored even without a RectTransform here; otherwise LateUpdate would
    // place the children again every frame.
    if (auto* r = GetSceneObject()->GetComponent<RectTransform>()) {
        const float n = static_cast<float>(_placedChildren);
        // A row running down or left has a negative step, but a size must not be: 5 active entries
        // with step (0, -100) give (0, 500). No active entries give a size of zero.
        r->SetSizeDelta({std::fabs(step.x * n), std::fabs(step.y * n)});
    }
}

}  // namespace engine
