#pragma once
// Base of everything an interface canvas draws and hit-tests. A graphic is drawn when its object
// is active, the component enabled and it sits under a visible Canvas; it is hit by raycasts when,
// in addition, raycastTarget is set (its colour, even fully transparent, does not matter).
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Canvas;

class Graphic : public Component {
    ENGINE_CLASS(Graphic, Component)
public:
    Color color;                // multiplies the sprite or text colour
    bool raycastTarget = true;  // takes part in raycasts (blocks what is below)

    void Awake() override;

    RectTransform& GetRectTransform() const;
    // The root canvas above, or null (then it is neither drawn nor hit).
    Canvas* GetCanvas() const;
    // Set by controls (button states); multiplies `color` without changing it.
    void SetTransitionTint(Color tint) { _tint = tint; }
    Color TransitionTint() const { return _tint; }
    Color DrawColor() const { return color * _tint; }

    // Hit test of a point inside the rectangle, in canvas units; true by default.
    virtual bool IsRaycastLocationValid(Vector2 canvasPoint) const;
    // Appends what to draw for an element placed at `placement`.
    virtual void BuildDrawItems(const RectPlacement& placement, UiDrawList& out) const;

private:
    static void Reflect(ClassBuilder<Graphic>& b);
    Color _tint;
};

}  // namespace engine
