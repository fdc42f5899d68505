/*
 * Turns clicks into onClick calls; clicks and code share Press, which checks IsInteractable at
 * each call.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Reflect(ClassBuilder<Button>& b) {
    b.Field("onClick", &Button::onClick, CanBeEmpty);
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
