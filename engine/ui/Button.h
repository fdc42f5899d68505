#pragma once
// A push button: a click (press and release over it without dragging) invokes onClick, whose
// persistent bindings come from scene data.
#include "engine/core/ActionEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_CLASS(Button, Selectable)
public:
    ActionEvent onClick;

    void OnPointerClick(PointerEventData& event) override;
    // What a click does, for code that presses the button itself; nothing when not interactable.
    void Press();

private:
    static void Reflect(ClassBuilder<Button>& b);
};

}  // namespace engine
