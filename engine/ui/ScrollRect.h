#pragma once
// A scroll view: dragging moves `content` inside `viewport` (the own rectangle when none is set),
// which clips it. After a release the content keeps moving with its velocity, which decays as
// velocity *= decelerationRate ^ seconds (real time); Elastic lets the content be pulled past
// its ends and springs it back, Clamped stops it at the ends. Velocities and positions are in the
// units of the content's parent (canvas units when nothing above is scaled).
//
// Normalised positions: 0 shows the left / bottom end of the content, 1 the right / top end.
#include <array>
#include <string_view>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

template <>
struct EnumNames<MovementType> {
    static constexpr std::array<std::string_view, 3> names{"Unrestricted", "Elastic", "Clamped"};
};

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ENGINE_CLASS(ScrollRect, Component)
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // null: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes to bring the content back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the velocity left after one second
    float scrollSensitivity = 60;     // content-parent units one notch of the mouse wheel moves

    void Awake() override;
    void LateUpdate() override;

    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    bool IsDragging() const { return _dragging; }

    Vector2 NormalizedPosition() const {
        return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // Ends inertia and spring-back at once.
    void StopMovement() { _velocity = {0, 0}; }

    // The viewport and the content bounds (grown to the viewport when smaller), in the units of
    // the content's parent.
    Rect ViewBounds() const;
    Rect ContentBounds() const;

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    // The wheel moves the content at once, up showing what lies above; a view that scrolls only
    // sideways takes the wheel's up and down as well. Ignored during a drag.
    void OnScroll(PointerEventData& event) override;

private:
    static void Reflect(ClassBuilder<ScrollRect>& b);
    RectTransform& ViewRect() const;
    RectPlacement ContentParentPlacement() const;
    bool ScreenToContentParent(Vector2 screenPoint, Vector2& out) const;
    // How far the content would have to move back to be within its limits after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedAlong(int axis) const;
    void SetNormalizedAlong(int axis, float value);

    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart;  // content-parent units
    Vector2 _contentStartPosition;
    Vector2 _prevPosition;
    bool _hasPrevPosition = false;
};

}  // namespace engine
