#pragma once
// A slider: pressing or dragging sets the value from the pointer's place along the handle's
// slide area (the parent of handleRect, else of fillRect, else the slider's own rectangle).
// Pressing on the handle keeps the grip offset, so the handle does not jump. Drags start at the
// first move (no threshold), and a slider inside a scroll view takes the drag itself.
//
// The value is clamped to minValue..maxValue (either may be the larger) and rounded when
// wholeNumbers; every change calls onValueChanged with the new value.
#include <array>
#include <string_view>

#include "engine/ui/FloatEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::array<std::string_view, 4> names{"LeftToRight", "RightToLeft", "BottomToTop",
                                                           "TopToBottom"};
};

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
    ENGINE_CLASS(Slider, Selectable)
public:
    Handle<RectTransform> fillRect;    // stretched from the start to the value; may be null
    Handle<RectTransform> handleRect;  // moved to the value; may be null
    SliderDirection direction = SliderDirection::LeftToRight;
    bool wholeNumbers = false;
    FloatEvent onValueChanged;

    void OnEnable() override;

    float MinValue() const { return _minValue; }
    void SetMinValue(float v);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float v);
    float Value() const { return _value; }
    // Clamps and rounds; notifies when the stored value changes. NaN is ignored.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue.
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

private:
    static void Reflect(ClassBuilder<Slider>& b);
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(Vector2 screenPoint);
    RectTransform& ClickRect() const;
    int Axis() const;
    bool Reversed() const;

    float _minValue = 0;
    float _maxValue = 1;
    float _value = 0;
    Vector2 _gripOffset;  // pointer relative to the handle's pivot when the press took the handle
};

}  // namespace engine
