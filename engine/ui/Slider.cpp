/*
 * Turns a pointer position into a value, and the value into anchors for the fill and the handle. A
 * press or drag goes through UpdateDrag to a fraction along the slide axis, SetNormalizedValue
 * maps that into the value range, and Set stores it, moves the visuals and notifies. The value
 * setters all end in Set, so clamping and change detection happen in one place.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

void Slider::Reflect(ClassBuilder<Slider>& b) {
    const auto any = CanBeZero | CanBeNegative;
    b.Field("fillRect", &Slider::fillRect, CanBeNull)
        .Field("handleRect", &Slider::handleRect, CanBeNull)
        .Field("direction", &Slider::direction, CanBeZero)
        .Field("minValue", &Slider::_minValue, any)
        .Field("maxValue", &Slider::_maxValue, any)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::_value, any)
        .Field("onValueChanged", &Slider::onValueChanged, CanBeEmpty)
        .Operation("SetValue", &Slider::SetValue);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(_value, false);
    // Set returns early when the value is already in order, so the anchors still need placing
    // here.
    UpdateVisuals();
}

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Clamp(float v) const {
    // std::clamp requires its low bound not to exceed the high one, and minValue may be the
    // larger.
    float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v) || v == _minValue) return;
    _minValue = v;
    // Moving a limit changes the fraction even when the value stays: with 5 in 0..10, a new
    // minimum of -10 takes it from 0.5 to 0.75. Hence the separate UpdateVisuals after Set.
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v) || v == _maxValue) return;
    _maxValue = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;
    float next = Clamp(v);
    if (next == _value) return;
    _value = next;
    UpdateVisuals();
    // Runs last, so a listener sees the new value and visuals, and one that sets the same value
    // again ends at the equality test.
    if (notify) onValueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const {
    if (_maxValue == _minValue) return 0;
    // Also works with swapped limits: 2.5 between minValue 10 and maxValue 0 gives -7.5 / -10 =
    // 0.75.
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float n) {
    if (std::isnan(n)) return;
    SetValue(_minValue + (_maxValue - _minValue) * std::clamp(n, 0.f, 1.f));
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int axis = Axis();
    auto setAxis = [axis](Vector2 v, float x) { return axis == 0 ? Vector2(x, v.y) : Vector2(v.x, x); };
    if (RectTransform* fill = fillRect.Get()) {
        // Both ends on the slide axis are reset before one is moved, so a changed direction leaves
        // no old anchor behind. For n = 0.25 the fill spans 0..0.25, or 0.75..1 when reversed; the
        // cross axis is kept.
        Vector2 lo = setAxis(fill->AnchorMin(), 0);
        Vector2 hi = setAxis(fill->AnchorMax(), 1);
        if (Reversed())
            lo = setAxis(lo, 1 - n);
        else
            hi = setAxis(hi, n);
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = Reversed() ? 1 - n : n;
        handle->SetAnchorMin(setAxis(handle->AnchorMin(), at));
        handle->SetAnchorMax(setAxis(handle->AnchorMax(), at));
    }
}

RectTransform& Slider::ClickRect() const {
    if (RectTransform* h = handleRect.Get())
        if (RectTransform* p = h->ParentRect()) return *p;
    if (RectTransform* f = fillRect.Get())
        if (RectTransform* p = f->ParentRect()) return *p;
    return RectTransform::Ensure(*GetSceneObject());
}

void Slider::UpdateDrag(Vector2 screenPoint) {
    RectTransform& area = ClickRect();
    Vector2 local;
    if (!area.ScreenToLocal(screenPoint, local)) return;
    Rect r = area.LocalRect();
    int axis = Axis();
    float size = axis == 0 ? r.width : r.height;
    if (!(size > 0)) return;
    // Distance from the area's start edge, less the grip. With r.x = -100, width 200, local.x = 60
    // and a grip of 10, this is 150, so n = 0.75.
    float along = axis == 0 ? local.x - _gripOffset.x - r.x : local.y - _gripOffset.y - r.y;
    float n = std::clamp(along / size, 0.f, 1.f);
    SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (!IsInteractable()) return;
    _gripOffset = {0, 0};
    RectTransform* handle = handleRect.Get();
    Vector2 onHandle;
    if (handle && handle->ContainsScreenPoint(event.position) &&
        handle->ScreenToLocal(event.position, onHandle)) {
        // A press on the handle only records the grip; the value stays until OnDrag.
        _gripOffset = onHandle;
        return;
    }
    UpdateDrag(event.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& event) {
    event.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& event) {
    if (!IsInteractable()) return;
    UpdateDrag(event.position);
}

}  // namespace engine
