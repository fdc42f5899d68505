/*
 * Keeps the pressed and interactable flags of a pointer control and pushes the matching tint to
 * its graphic. The pointer handlers and the setter change the flags first and then run
 * ApplyTransition, which derives the colour from them.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"

namespace engine {

void Selectable::Reflect(ClassBuilder<Selectable>& b) {
    b.Field("interactable", &Selectable::_interactable)
        .Field("targetGraphic", &Selectable::targetGraphic, CanBeNull)
        .Field("normalColor", &Selectable::normalColor, CanBeZero)
        .Field("pressedColor", &Selectable::pressedColor, CanBeZero)
        .Field("disabledColor", &Selectable::disabledColor, CanBeZero);
}

void Selectable::Awake() {
    RectTransform::Ensure(*GetSceneObject());
}

void Selectable::OnEnable() {
    ApplyTransition();
}

void Selectable::OnDisable() {
    _pressed = false;
    // Sets normalColor directly, because ApplyTransition would choose disabledColor for a control
    // whose interactable flag is off.
    if (Graphic* g = TargetGraphic()) g->SetTransitionTint(normalColor);
}

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) _pressed = false;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled();
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::ApplyTransition() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    if (!_interactable)
        g->SetTransitionTint(disabledColor);
    else
        g->SetTransitionTint(_pressed ? pressedColor : normalColor);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Tests the press rather than IsInteractable: a release only has to undo a press that took
    // effect, and SetInteractable(false) or OnDisable has already cleared it.
    if (!_pressed) return;
    _pressed = false;
    ApplyTransition();
}

}  // namespace engine
