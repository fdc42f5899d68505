/*
 * Scrolls a content rectangle behind a view by changing the content's anchored position. View,
 * content and pointer are all measured in the layout space of the content's parent, where
 * distances can be added straight to that position. CalculateOffset tells how far a move would
 * leave a gap at an end, and dragging, the wheel and the per-frame motion all rely on it. A drag
 * runs from OnInitializePotentialDrag through OnBeginDrag and OnDrag to OnEndDrag; LateUpdate
 * measures its speed meanwhile, then coasts or springs back once it is over.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

// Axis 0 is x and 1 is y, which lets one loop body serve both directions.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float MinAt(const Rect& r, int axis) {
    return axis == 0 ? r.XMin() : r.YMin();
}
float MaxAt(const Rect& r, int axis) {
    return axis == 0 ? r.XMax() : r.YMax();
}
float SizeAt(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

Rect Normalised(Vector2 a, Vector2 b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

// A critically damped spring towards `target`, as game engines' SmoothDamp.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite for a zero elasticity; the content then practically jumps to the target.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    // A cheap approximation of exp(-x) that stays between 0 and 1 for large steps, so a slow frame
    // cannot make the spring blow up.
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True once the step reaches or passes the target from the side it started on: going from 0 to
    // 10, an output of 10.4 becomes 10 and the motion ends.
    if ((target - current > 0.f) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

// How far the content follows a pull past its end: less and less, never more than the view size.
float RubberDelta(float overStretching, float viewSize) {
    if (!(viewSize > 0)) return 0;
    // In a view of 100, a pull of 100 past the end gives about 35 and a pull of 1000 about 85. The
    // sign of the pull is kept.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.f : 1.f);
}

}  // namespace

void ScrollRect::Reflect(ClassBuilder<ScrollRect>& b) {
    b.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport, CanBeNull)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType, CanBeZero)
        .Field("elasticity", &ScrollRect::elasticity, CanBeZero)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate, CanBeZero)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity, CanBeZero);
}

void ScrollRect::Awake() {
    RectTransform::Ensure(*GetSceneObject());
}

RectTransform& ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return *v;
    // Although const, this adds a RectTransform to the object when it has none.
    return RectTransform::Ensure(*GetSceneObject());
}

RectPlacement ScrollRect::ContentParentPlacement() const {
    RectTransform* c = content.Get();
    // The direct parent may lack a RectTransform, so the nearest one above counts, as in the
    // content's own layout. Without any, the screen stands in.
    if (RectTransform* parent = c ? c->ParentRect() : nullptr) return parent->GetPlacement();
    return RectTransform::ScreenPlacement(c ? c->RootCanvas() : nullptr);
}

bool ScrollRect::ScreenToContentParent(Vector2 screenPoint, Vector2& out) const {
    RectPlacement p = ContentParentPlacement();
    if (!(p.canvasScaleFactor > 0)) return false;
    return p.ToLayout(screenPoint / p.canvasScaleFactor, out);
}

Rect ScrollRect::ViewBounds() const {
    RectPlacement parent = ContentParentPlacement();
    Rect canvasRect = ViewRect().GetWorldRect();
    Vector2 a, b;
    // With a parent scaled to zero there is no way back to its layout space, and the canvas
    // rectangle is returned unconverted.
    if (!parent.ToLayout(canvasRect.Min(), a) || !parent.ToLayout(canvasRect.Max(), b)) return canvasRect;
    return Normalised(a, b);
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    RectPlacement p = c->PlaceIn(ContentParentPlacement());
    Vector3 s3 = c->GetTransform().LocalScale();
    Vector2 s{s3.x, s3.y};
    // Applies only the content's own scale, about its pivot. The ancestors' scale is left out
    // because ViewBounds has divided it away too.
    Vector2 a = p.pivotPoint + Vector2::Scale(s, p.layoutRect.Min() - p.pivotPoint);
    Vector2 b = p.pivotPoint + Vector2::Scale(s, p.layoutRect.Max() - p.pivotPoint);
    Rect bounds = Normalised(a, b);
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Rect view = ViewBounds();
    Vector2 pivot = c->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = SizeAt(view, axis) - SizeAt(bounds, axis);
        if (excess <= 0) continue;
        // Grows the bounds away from the pivot. In a view of 100, content at 60..100 with pivot 1
        // has excess 60: the centre goes from 80 to 50 and the bounds become 0..100, with the top
        // edge unmoved.
        float centre = (MinAt(bounds, axis) + MaxAt(bounds, axis)) / 2 - excess * (At(pivot, axis) - 0.5f);
        float size = SizeAt(view, axis);
        if (axis == 0)
            bounds = {centre - size / 2, bounds.y, size, bounds.height};
        else
            bounds = {bounds.x, centre - size / 2, bounds.width, size};
    }
    return bounds;
}

// Returns the shift that closes the gap left at an end after moving the content by `delta`; zero
// means the move is within bounds. With view 0..100 and content 0..300, a delta of 20 gives -20
// and a delta of -220 gives 20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Rect view = ViewBounds();
    Rect bounds = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float lo = MinAt(bounds, axis) + At(delta, axis);
        float hi = MaxAt(bounds, axis) + At(delta, axis);
        float minOffset = MinAt(view, axis) - lo;
        float maxOffset = MaxAt(view, axis) - hi;
        // The tolerance keeps rounding errors from counting as a gap. ContentBounds is at least
        // view-sized, so beyond rounding only one end can have a gap.
        if (minOffset < -0.001f)
            At(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            At(offset, axis) = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 current = c->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // One bad component drops the whole move: a stored NaN would spoil every later position
    // computed from it.
    if (std::isfinite(position.x) && std::isfinite(position.y)) c->SetAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // Must come before the bounds are measured, so that they reflect the rebuilt layout.
    UiLayout::Rebuild(*c->GetSceneObject());
    float dt = static_cast<float>(Time::UnscaledDeltaTime());
    // The drag speed below divides by dt.
    if (!(dt > 0)) return;

    Vector2 offset = CalculateOffset({0, 0});
    if (!_dragging && (offset != Vector2() || _velocity != Vector2())) {
        Vector2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Past an end the spring takes over from coasting. It starts from the current speed,
            // so a fling runs on past the end before it is drawn back.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(_velocity, axis);
                float now = At(c->AnchoredPosition(), axis);
                At(position, axis) = SmoothDamp(now, now + At(offset, axis), speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                At(_velocity, axis) = speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at rate 0.25, a speed of 1000 falls to 500 in half a second.
                At(_velocity, axis) *= std::pow(decelerationRate, dt);
                // Decay alone approaches zero without reaching it, so slow motion is cut off here.
                if (std::abs(At(_velocity, axis)) < 1 || !std::isfinite(At(_velocity, axis)))
                    At(_velocity, axis) = 0;
                At(position, axis) += At(_velocity, axis) * dt;
            } else {
                At(_velocity, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Tests the move before it is applied, so clamped content is not placed past an end.
            Vector2 back = CalculateOffset(position - c->AnchoredPosition());
            position += back;
            // Held at an end: no motion is left to carry on with.
            if (back.x != 0) _velocity.x = 0;
            if (back.y != 0) _velocity.y = 0;
        }
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia && _hasPrevPosition) {
        // Tracks the drag for the coasting that follows. At dt 0.02 the speed goes a fifth of the
        // way to the newest value, which evens out jerks; holding the pointer still lets it die
        // down before release.
        Vector2 newVelocity = (c->AnchoredPosition() - _prevPosition) / dt;
        _velocity = Vector2::Lerp(_velocity, newVelocity, std::min(1.f, dt * 10));
    }
    // Taken after this frame's motion, so the next difference holds only what happens in between,
    // such as OnDrag.
    _prevPosition = c->AnchoredPosition();
    _hasPrevPosition = true;
}

float ScrollRect::NormalizedAlong(int axis) const {
    if (!content) return 0;
    Rect bounds = ContentBounds();
    Rect view = ViewBounds();
    float hidden = SizeAt(bounds, axis) - SizeAt(view, axis);
    // With nothing hidden there is no fraction to compute, and the division would be by about
    // zero; the answer is one end or the other.
    if (hidden <= 0.0001f) return MinAt(view, axis) > MinAt(bounds, axis) ? 1.f : 0.f;
    // 0 shows the left or bottom end, 1 the right or top. With view 0..100 and content -50..250,
    // 50 of the 200 hidden units lie before the view: 0.25.
    return (MinAt(view, axis) - MinAt(bounds, axis)) / hidden;
}

// The inverse of NormalizedAlong: with view 0..100 and content -50..250, a value of 0.5 wants the
// content to begin at -100 and so moves it by -50. Values outside 0..1 are not clamped here, and
// the axis moves even when `horizontal` or `vertical` is off.
void ScrollRect::SetNormalizedAlong(int axis, float value) {
    RectTransform* c = content.Get();
    if (!c || !std::isfinite(value)) return;
    Rect bounds = ContentBounds();
    Rect view = ViewBounds();
    float hidden = SizeAt(bounds, axis) - SizeAt(view, axis);
    float wantedMin = MinAt(view, axis) - value * hidden;
    Vector2 position = c->AnchoredPosition();
    float target = At(position, axis) + wantedMin - MinAt(bounds, axis);
    // A change this small is ignored and leaves the velocity alone, so setting the current value
    // again does not stop coasting.
    if (std::abs(At(position, axis) - target) > 0.01f) {
        At(position, axis) = target;
        c->SetAnchoredPosition(position);
        At(_velocity, axis) = 0;
    }
}

float ScrollRect::HorizontalNormalizedPosition() const {
    return NormalizedAlong(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedAlong(0, value);
}
float ScrollRect::VerticalNormalizedPosition() const {
    return NormalizedAlong(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedAlong(1, value);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedAlong(0, value.x);
    SetNormalizedAlong(1, value.y);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A press halts coasting content at once, before it is known whether a drag follows.
    _velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    if (!content || !IsActiveAndEnabled()) return;
    // If the pointer cannot be converted, the drag never starts and OnDrag ignores its events.
    if (!ScreenToContentParent(event.position, _pointerStart)) return;
    _contentStartPosition = content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    RectTransform* c = content.Get();
    if (!_dragging || !c || !IsActiveAndEnabled()) return;
    Vector2 cursor;
    if (!ScreenToContentParent(event.position, cursor)) return;
    // Measured from the start of the drag, not from the last event, so errors do not add up and
    // the content meets the pointer again after a pull past the end.
    Vector2 position = _contentStartPosition + (cursor - _pointerStart);
    Vector2 offset = CalculateOffset(position - c->AnchoredPosition());
    // Pins the content to its end; the elastic part then lets it out again by a reduced amount. In
    // a view of 100, a pull 50 too far has offset -50, and subtracting RubberDelta's -21.6 leaves
    // the content 21.6 past the end.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect view = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept: LateUpdate coasts on it when `inertia` is set.
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& event) {
    RectTransform* c = content.Get();
    if (_dragging || !c || !IsActiveAndEnabled()) return;
    // The content may have changed since the last LateUpdate, and the ends are measured below.
    UiLayout::Rebuild(*c->GetSceneObject());
    // The content moves against the turn: the wheel up brings down what lies above, the wheel to
    // the right brings in what lies to the right. A list along one axis takes the other turn too.
    Vector2 move{-event.scrollDelta.x, -event.scrollDelta.y};
    // The sign is not flipped here: on a horizontal list, wheel up moves the content right,
    // towards its left end.
    if (horizontal && !vertical && std::abs(event.scrollDelta.y) > std::abs(event.scrollDelta.x))
        move.x = event.scrollDelta.y;
    if (vertical && !horizontal && std::abs(event.scrollDelta.x) > std::abs(event.scrollDelta.y))
        move.y = event.scrollDelta.x;
    Vector2 position = c->AnchoredPosition() + move * scrollSensitivity;
    // A wheel stops at the ends: there is no drag to let go of for an elastic spring-back.
    if (movementType != MovementType::Unrestricted) position += CalculateOffset(position - c->AnchoredPosition());
    // Otherwise an earlier fling would carry on after the wheel step.
    _velocity = {};
    SetContentAnchoredPosition(position);
}

}  // namespace engine
