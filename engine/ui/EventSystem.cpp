/*
 * Turns pointer samples and wheel turns into calls on interface handlers, and keeps the current
 * selection. Update builds a sample from Input and hands it to ProcessPointer, which runs Press,
 * Move and Release over one shared record, _press, guarded by _pressing. Press raycasts and stores
 * the receivers as handles, Move uses them to start and feed a drag, and Release raycasts again to
 * decide on a click. Handlers run in the middle of these steps and may disable components or this
 * system, so state is set before calls and handles are read again after them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Handles in the order the systems were enabled; Current relies on that order by searching from
// the back. A function-local static is built on first use, so it does not depend on initialization
// order between source files.
std::vector<Handle<EventSystem>>& EnabledSystems() {
    static std::vector<Handle<EventSystem>> systems;
    return systems;
}

template <class H>
bool HasHandler(const SceneObject& o) {
    for (const auto& c : o.Components())
        if (!c->IsPendingDestroy() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The first object from `start` upwards with an enabled handler of kind H.
template <class H>
SceneObject* HandlerObject(SceneObject* start) {
    for (SceneObject* o = start; o; o = o->Parent())
        if (HasHandler<H>(*o)) return o;
    return nullptr;
}

// Calls every enabled handler of kind H on `target`; one handler may disable or destroy another.
template <class H, class F>
void Execute(SceneObject* target, F&& call) {
    // A null target is allowed, so callers pass the result of a failed lookup without checking it.
    if (!target) return;
    // Handlers are gathered as handles before the first call, because a handler that adds or
    // removes components would invalidate iteration over Components(). Disabled ones are gathered
    // too: the enabled check comes just before each call, so a handler switched on by an earlier
    // one still runs.
    std::vector<Handle<Component>> handlers;
    for (const auto& c : target->Components())
        if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    for (const auto& h : handlers) {
        Component* c = h.Get();
        if (!c || c->IsPendingDestroy() || !c->IsActiveAndEnabled()) continue;
        call(*dynamic_cast<H*>(c));
    }
}

}  // namespace

void EventSystem::Reflect(ClassBuilder<EventSystem>& b) {
    // Zero is a usable threshold: Move compares with >, so the first movement away from the press
    // point then starts a drag.
    b.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold, CanBeZero);
}

EventSystem* EventSystem::Current() {
    auto& all = EnabledSystems();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (EventSystem* e = it->Get()) return e;
    return nullptr;
}

std::vector<EventSystem*> EventSystem::All() {
    std::vector<EventSystem*> out;
    for (const auto& h : EnabledSystems())
        if (EventSystem* e = h.Get()) out.push_back(e);
    return out;
}

void EventSystem::OnEnable() {
    EnabledSystems().emplace_back(this);
}

void EventSystem::OnDisable() {
    auto& all = EnabledSystems();
    // Handles that have gone empty are swept out together with this system. This happens before
    // the release below, so handlers run by it no longer get this system from Current().
    std::erase_if(all, [this](const Handle<EventSystem>& h) { return !h || h.Get() == this; });
    // An open press ends as cancelled: its receivers still get their up and end-drag calls, but no
    // click.
    if (_pressing) Release(PointerSample{_press.pointerId, _press.position, false, false, true}, true);
}

void EventSystem::Update() {
    if (!_readsInput) return;
    if (Input::MouseScrollDelta() != Vector2()) ProcessScroll(Input::MousePosition(), Input::MouseScrollDelta());
    PointerSample s;
    // Touch takes priority over the mouse; mouse buttons are read only while there are no touches.
    if (Input::TouchCount() > 0) {
        Touch t = Input::GetTouch(0);
        s.pointerId = t.fingerId;
        s.position = t.position;
        s.pressed = t.phase == TouchPhase::Began;
        s.released = t.phase == TouchPhase::Ended;
        s.cancelled = t.phase == TouchPhase::Canceled;
        // A different finger became the first touch: the old press ends without a click.
        if (_pressing && _press.pointerId != s.pointerId) {
            Release(PointerSample{_press.pointerId, _press.position, false, false, true}, true);
        }
        // A finger already down does not start a press halfway through, for example after its
        // press was cancelled. Only its position is kept, for IsPointerOverGameObject.
        if (!_pressing && !s.pressed) {
            _lastPosition = s.position;
            _hasLastPosition = true;
            return;
        }
    } else {
        s.position = Input::MousePosition();
        s.pressed = Input::GetMouseButtonDown(0);
        s.released = Input::GetMouseButtonUp(0);
        // The press belongs to a finger that is no longer reported, so it is cancelled before the
        // mouse can start one.
        if (_pressing && _press.pointerId != -1) {
            Release(PointerSample{_press.pointerId, _press.position, false, false, true}, true);
        }
        if (!_pressing && !s.pressed) {
            _lastPosition = s.position;
            _hasLastPosition = true;
            return;
        }
    }
    ProcessPointer(s);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    return UiRaycaster::RaycastAll(GetSceneObject()->GetWorld(), screenPoint);
}

bool EventSystem::IsPointerOverGameObject(Vector2 screenPoint) const {
    return !RaycastAll(screenPoint).empty();
}

bool EventSystem::IsPointerOverGameObject() const {
    return _hasLastPosition && IsPointerOverGameObject(_lastPosition);
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    SceneObject* old = _selected.Get();
    if (old == object) return;
    // Stored before the handlers run, so they already see the new selection, and a nested call
    // with the same object returns at once.
    _selected = object;
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::ProcessPointer(const PointerSample& sample) {
    _lastPosition = sample.position;
    _hasLastPosition = true;
    if (sample.pressed) {
        // A second press without a release in between cancels the first, so its receivers are not
        // left waiting for an up.
        if (_pressing) Release(sample, true);
        Press(sample);
    } else if (_pressing) {
        // Move runs before a release in the same sample. With a drag receiver and a threshold of
        // 10, a press at (100, 100) released at (100, 115) first becomes a drag and so does not
        // click.
        Move(sample);
    }
    // _pressing is read again because handlers run above may have ended the press. A sample with
    // both pressed and released set goes through Press and Release in one call, so a tap within
    // one frame can click.
    if (_pressing && (sample.released || sample.cancelled)) Release(sample, sample.cancelled);
}

bool EventSystem::ProcessScroll(Vector2 screenPoint, Vector2 notches) {
    Canvas::ForceUpdateCanvases(GetSceneObject()->GetWorld());
    std::vector<RaycastResult> hits = RaycastAll(screenPoint);
    SceneObject* target = HandlerObject<IScrollHandler>(hits.empty() ? nullptr : hits.front().gameObject.Get());
    // A target implies at least one hit, which makes hits.front() below valid. The event is a
    // local one, so scrolling leaves a press in progress untouched.
    if (!target) return false;
    PointerEventData event;
    event.pointerId = -1;
    event.position = screenPoint;
    event.scrollDelta = notches;
    event.pointerCurrentRaycast = hits.front().gameObject;
    Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(event); });
    return true;
}

void EventSystem::Press(const PointerSample& sample) {
    // Layout is brought up to date first, so the raycast tests the rectangles as they stand now.
    Canvas::ForceUpdateCanvases(GetSceneObject()->GetWorld());
    _press = PointerEventData{};
    _press.pointerId = sample.pointerId;
    _press.position = sample.position;
    _press.pressPosition = sample.position;
    _press.eligibleForClick = true;
    std::vector<RaycastResult> hits = RaycastAll(sample.position);
    SceneObject* hit = hits.empty() ? nullptr : hits.front().gameObject.Get();
    _press.pointerCurrentRaycast = hit;
    _press.rawPointerPress = hit;
    // Set before any handler runs, so CurrentPress() gives them this press.
    _pressing = true;

    // Pressing anything that cannot take the selection drops it.
    if (HandlerObject<ISelectHandler>(hit) != CurrentSelectedGameObject()) SetSelectedGameObject(nullptr);

    // Down goes to the nearest down handler. If there is none, the nearest click handler is
    // remembered without a call, so a control that only handles clicks can still be clicked.
    SceneObject* press = HandlerObject<IPointerDownHandler>(hit);
    if (press)
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(_press); });
    else
        press = HandlerObject<IPointerClickHandler>(hit);
    _press.pointerPress = press;

    SceneObject* drag = HandlerObject<IDragHandler>(hit);
    _press.pointerDrag = drag;
    // Runs before the first Move, so a change the handler makes to useDragThreshold already counts
    // there.
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(_press); });
}

void EventSystem::Move(const PointerSample& sample) {
    _press.delta = sample.position - _press.position;
    _press.position = sample.position;
    SceneObject* drag = _press.pointerDrag.Get();
    if (!drag) return;
    bool moved = _press.delta != Vector2();
    if (!_press.dragging) {
        // Measured from the press point, not the last position, so slow movement adds up. With a
        // threshold of 10, a distance of exactly 10 does not start a drag.
        float distance = Vector2::Distance(sample.position, _press.pressPosition);
        bool starts =
            _press.useDragThreshold ? distance > static_cast<float>(pixelDragThreshold) : distance > 0;
        if (!starts) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_press); });
        _press.dragging = true;
        _press.eligibleForClick = false;
        // The control that took the press lets go of it now, as the drag takes over.
        SceneObject* press = _press.pointerPress.Get();
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_press); });
            // Cleared so that Release does not send a second up. When one object takes both press
            // and drag, it stays set and the up comes at the release.
            _press.pointerPress = nullptr;
        }
        // The sample that starts the drag also delivers an OnDrag, even if the pointer did not
        // move in it, as when the threshold was lowered during the press.
        moved = true;
    }
    // The handle is read again because the begin-drag and up handlers may have ended the press,
    // which empties it.
    if (moved) Execute<IDragHandler>(_press.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(_press); });
}

void EventSystem::Release(const PointerSample& sample, bool cancelled) {
    _press.delta = sample.position - _press.position;
    _press.position = sample.position;
    // Cleared before any handler runs, so one that disables this system does not make OnDisable
    // release the same press again.
    _pressing = false;
    Canvas::ForceUpdateCanvases(GetSceneObject()->GetWorld());
    std::vector<RaycastResult> hits = RaycastAll(sample.position);
    SceneObject* hit = hits.empty() ? nullptr : hits.front().gameObject.Get();
    _press.pointerCurrentRaycast = hit;

    SceneObject* press = _press.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_press); });
    // A click needs the click handler found under the release point to be the object that took the
    // press; releasing over another control gives only the up.
    if (!cancelled && _press.eligibleForClick && press && press == HandlerObject<IPointerClickHandler>(hit))
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(_press); });
    // Sent for cancelled presses too, so a receiver that got a begin also gets its end.
    if (_press.dragging)
        Execute<IEndDragHandler>(_press.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(_press); });
    _press.dragging = false;
    _press.pointerPress = nullptr;
    _press.pointerDrag = nullptr;
}

}  // namespace engine
