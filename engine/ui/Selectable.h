#pragma once
// Base of the controls a pointer works: interactable state and the colour tint of the target
// graphic for the normal, pressed and disabled states (a tint multiplies the graphic's own colour,
// so code may colour the graphic freely). A control that is not interactable still blocks
// raycasts but ignores presses.
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
    ENGINE_CLASS(Selectable, Component)
public:
    Handle<Graphic> targetGraphic;  // null: the graphic on the control's own object
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable, enabled and on an active object.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    Graphic* TargetGraphic() const;

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

protected:
    void ApplyTransition();

private:
    static void Reflect(ClassBuilder<Selectable>& b);
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace engine
