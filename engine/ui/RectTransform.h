#pragma once
// The rectangle of an interface element, laid out inside its parent's rectangle.
//
// Coordinates. Canvas space is in canvas units with the origin at the bottom-left of the screen
// and y up; a root canvas's rectangle is (0, 0, screen width / scale factor, screen height /
// scale factor). Screen space is in pixels, origin bottom-left, y up, as input reports pointers;
// screen = canvas * the root canvas's scale factor.
//
// Relation to Transform. The rectangle is computed from the nearest ancestor's RectTransform (a
// root canvas gives the screen) and this component's anchors, pivot, anchored position and size
// delta; nothing is written to the Transform, and the Transform's local position and rotation do
// not move interface elements. The Transform's local scale does apply: it scales the element, and
// everything below it, about the element's pivot (scale 0 hides an element and makes it unhittable).
// Use LocalPosition/SetLocalPosition where code thinks in "local positions" of buttons.
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;

enum class RectAxis { Horizontal, Vertical };

// Where an element lies: its layout rectangle and the map from layout space to canvas space.
// Layout space is canvas units before the local scales of the element and its ancestors.
struct RectPlacement {
    Rect layoutRect;              // the element's rectangle in layout space
    Vector2 pivotPoint;           // the pivot in layout space
    Vector2 scale{1, 1};          // canvas = scale * layout + offset (per axis)
    Vector2 offset;               // canvas units
    float canvasScaleFactor = 1;  // screen pixels per canvas unit of the root canvas

    Vector2 ToCanvas(Vector2 layoutPoint) const { return Vector2::Scale(scale, layoutPoint) + offset; }
    // The layout rectangle mapped to canvas space (normalised when a scale is negative).
    Rect CanvasRect() const;
    // Null results (false) when a scale is zero.
    bool ToLayout(Vector2 canvasPoint, Vector2& layoutPoint) const;
};

class RectTransform : public Component {
    ENGINE_CLASS(RectTransform, Component)
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v) { _anchorMin = v; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v) { _anchorMax = v; }
    // Fraction of the own rectangle, (0, 0) its bottom-left corner.
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 v) { _pivot = v; }
    // The pivot relative to the point the anchors name in the parent rectangle (canvas units).
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
    // The size minus the size of the anchor span (the full size for point anchors).
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v) { _sizeDelta = v; }

    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis, keeping anchors and pivot.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The pivot relative to the parent's pivot, in the parent's units.
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 position);

    // The rectangle relative to the own pivot (size = the laid-out size).
    Rect LocalRect() const;
    Vector2 Size() const { return LocalRect().Size(); }
    // In canvas units / screen pixels; see the coordinates note at the top.
    Rect GetWorldRect() const;
    Rect GetScreenRect() const;
    RectPlacement GetPlacement() const;
    // This element's placement inside a parent placed as `parent`.
    RectPlacement PlaceIn(const RectPlacement& parent) const;

    // A screen point (pixels, bottom-left) relative to the own pivot, in this element's units.
    // False when the element is scaled to zero.
    bool ScreenToLocal(Vector2 screenPoint, Vector2& localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The nearest ancestor's RectTransform, or null.
    RectTransform* ParentRect() const;
    // The outermost enabled-or-not Canvas above (or on) this object, or null.
    Canvas* RootCanvas() const;

    // The rectangle of a root canvas or of an element without any RectTransform above.
    static RectPlacement ScreenPlacement(const Canvas* rootCanvas);
    // The RectTransform of `object`, added when it has none (interface components need one).
    static RectTransform& Ensure(SceneObject& object);
    // The same, made to fill its parent between the given anchors with no offsets (controls built
    // in code).
    static RectTransform& EnsureFilling(SceneObject& object, Vector2 anchorMin, Vector2 anchorMax);

private:
    static void Reflect(ClassBuilder<RectTransform>& b);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
};

}  // namespace engine
