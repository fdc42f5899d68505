#pragma once
// Turns the primary pointer (the first touch, else the mouse) into events for interface controls
// (see EventHandlers.h for who receives what). One per scene; Current() is the last one enabled.
//
// A press raycasts the controls under the pointer (UiRaycaster) and remembers the receivers of
// up/click and of drags. A drag begins once the pointer has moved more than pixelDragThreshold
// screen pixels from the press point (at the first move when the drag receiver turned the
// threshold off); from then on the press no longer clicks. Without a drag receiver the press
// never drags and clicks when released over the object that took it. Raycasts run only at
// presses and releases.
//
// Each frame Update reads engine::Input; ProcessPointer is the same path for code and tests
// that feed pointer samples themselves.
#include <vector>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

// The primary pointer in one frame. Screen pixels, origin bottom-left.
struct PointerSample {
    int pointerId = -1;  // -1 the mouse, otherwise the finger id
    Vector2 position;
    bool pressed = false;    // went down this frame
    bool released = false;   // went up this frame (after `pressed` when both are set)
    bool cancelled = false;  // the system took the pointer away: no click
};

class EventSystem : public Component {
    ENGINE_CLASS(EventSystem, Component)
public:
    int pixelDragThreshold = 10;  // screen pixels a press may move and still click

    static EventSystem* Current();
    // Every enabled event system, oldest first.
    static std::vector<EventSystem*> All();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void ProcessPointer(const PointerSample& sample);
    // A wheel turn (notches, y > 0 up) with the pointer at `screenPoint`: goes to the first
    // IScrollHandler from the control hit there upwards. True when one took it.
    bool ProcessScroll(Vector2 screenPoint, Vector2 notches);
    // Off: Update leaves Input alone and only ProcessPointer drives the events.
    void SetReadsInput(bool readsInput) { _readsInput = readsInput; }
    // Controls under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // A control lies under the pointer's latest position.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(Vector2 screenPoint) const;
    // The press being tracked, if any.
    const PointerEventData* CurrentPress() const { return _pressing ? &_press : nullptr; }

    SceneObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    // Deselects the previous object (IDeselectHandler) and selects `object` (ISelectHandler).
    void SetSelectedGameObject(SceneObject* object);

private:
    static void Reflect(ClassBuilder<EventSystem>& b);
    void Press(const PointerSample& sample);
    void Move(const PointerSample& sample);
    void Release(const PointerSample& sample, bool cancelled);

    PointerEventData _press;
    bool _pressing = false;
    bool _readsInput = true;
    Vector2 _lastPosition;
    bool _hasLastPosition = false;
    Handle<SceneObject> _selected;
};

}  // namespace engine
