/*
 * Plays a controller's states on one scene object. Each update settles the current state, advances
 * its clock and writes the clip's sampled values to the bound properties. EnsureReady rebuilds the
 * runtime data whenever the controller differs from the one last prepared, so it has to run before
 * parameter values or the state index are used. Play only records a request, which the next Update
 * carries out through Enter.
 */
#include "engine/animation/Animator.h"

#include "engine/core/LogText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace engine {

void Animator::Reflect(ClassBuilder<Animator>& b) {
    b.Field("controller", &Animator::controller, CanBeNull)
        .Field("speed", &Animator::speed, CanBeZero)
        .Field("useUnscaledTime", &Animator::useUnscaledTime)
        .Operation("Play", &Animator::PlayOperation);
}

void Animator::EnsureReady() {
    if (_readyFor == controller) return;
    // A new controller starts over: start values, default state.
    _readyFor = controller;
    // One entry per parameter in the controller's order, so an index from FindParameter fits both
    // lists.
    _values.clear();
    if (controller)
        for (const auto& p : controller->Parameters()) _values.push_back(p.defaultValue ? 1 : 0);
    _state = -1;
    _pendingPlay = -1;
    _stateTime = 0;
    _bindings.clear();
}

void Animator::WarnOnce(const std::string& text) const {
    // The insertion succeeds only for a new text, so a mistake repeated every frame is logged once
    // per animator.
    if (_warned.insert(text).second) Log::Warning(text);
}

void Animator::SetBool(std::string_view name, bool value) {
    EnsureReady();
    int p = controller ? controller->FindParameter(name) : -1;
    if (p < 0) {
        WarnOnce("Animator on " + GetSceneObject()->DebugName() + ": no parameter '" + LogText::Quote(name) +
                 "'");
        return;
    }
    _values[static_cast<std::size_t>(p)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    int p = controller ? controller->FindParameter(name) : -1;
    if (p < 0) {
        WarnOnce("Animator on " + GetSceneObject()->DebugName() + ": no parameter '" + LogText::Quote(name) +
                 "'");
        return false;
    }
    // A controller set since the last call has not started yet: its start values hold.
    if (_readyFor != controller) return controller->Parameters()[static_cast<std::size_t>(p)].defaultValue;
    return _values[static_cast<std::size_t>(p)] != 0;
}

void Animator::Play(std::string_view stateName) {
    EnsureReady();
    int s = controller ? controller->FindState(stateName) : -1;
    if (s < 0) {
        WarnOnce("Animator on " + GetSceneObject()->DebugName() + ": no state '" + LogText::Quote(stateName) +
                 "'");
        return;
    }
    // A second call before the next update replaces this request. Asking for the current state
    // restarts it, because Enter sets its time to 0.
    _pendingPlay = s;
}

void Animator::PlayOperation(std::string stateName) {
    Play(stateName);
}

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    controller = std::move(c);
    // Setting the controller already in use changes nothing; the current state plays on.
    EnsureReady();
}

std::string Animator::CurrentStateName() const {
    if (!controller || _readyFor != controller || _state < 0) return {};
    return controller->States()[static_cast<std::size_t>(_state)].name;
}

void Animator::Enter(int state) {
    _state = state;
    _stateTime = 0;
    _bindings.clear();
    const auto& clip = controller->States()[static_cast<std::size_t>(state)].clip;
    if (!clip) return;
    for (const auto& curve : clip->Curves()) {
        std::string problem;
        // Added even when a problem is reported, because Apply pairs binding i with curve i.
        _bindings.push_back(PropertyBinding::Resolve(*GetSceneObject(), curve, problem));
        if (!problem.empty())
            WarnOnce("Animator on " + GetSceneObject()->DebugName() + ": clip '" + LogText::Quote(clip->Name()) +
                     "' animates '" + curve.Describe() + "': " + problem);
    }
}

void Animator::Update() {
    EnsureReady();
    if (!controller || controller->States().empty()) return;
    const auto& states = controller->States();

    // A state asked for by Play gets this update to itself; transitions are checked from the next.
    const bool played = _pendingPlay >= 0;
    if (played) {
        Enter(_pendingPlay);
        _pendingPlay = -1;
    } else if (_state < 0) {
        // An index out of range falls back to the first state, which exists because an empty list
        // returned above.
        int start = controller->DefaultState();
        Enter(start >= 0 && static_cast<std::size_t>(start) < states.size() ? start : 0);
    }
    // At most one transition per update, so two states whose conditions both hold cannot
    // bounce within a frame.
    for (const auto& t : controller->Transitions()) {
        if (played) break;
        if (t.from != AnimatorController::ANY_STATE && t.from != _state) continue;
        // Without this, an any-state transition whose conditions stay true would enter its target
        // again on every update and keep restarting its clock.
        if (t.from == AnimatorController::ANY_STATE && t.to == _state) continue;
        bool holds = true;
        for (const auto& c : t.conditions)
            if ((_values[static_cast<std::size_t>(c.parameter)] != 0) != c.value) holds = false;
        if (holds && t.atEnd) {
            const auto& clip = states[static_cast<std::size_t>(_state)].clip;
            // A state without a clip counts as finished at once, while a looping clip never does.
            // The time is the one from the previous update, so a clip that passes its end still
            // gets its last pose written before the state is left.
            holds = !clip || clip->IsFinished(_stateTime);
        }
        if (holds) {
            Enter(t.to);
            break;
        }
    }

    const double dt = useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // Both speeds multiply: a step of 0.02 s at animator speed 2 and state speed 0.5 advances 0.02
    // s. A state entered in this update advances as well. With a negative speed the clock stops at
    // 0.
    _stateTime += dt * speed * states[static_cast<std::size_t>(_state)].speed;
    if (_stateTime < 0) _stateTime = 0;
    Apply();
}

void Animator::Apply() {
    const auto& clip = controller->States()[static_cast<std::size_t>(_state)].clip;
    if (!clip) return;
    const float t = clip->LocalTime(_stateTime);
    const auto& curves = clip->Curves();
    for (std::size_t i = 0; i < curves.size() && i < _bindings.size(); ++i) {
        // A target destroyed since the state began just stops being written.
        if (_bindings[i].IsBound() && !_bindings[i].Write(curves[i].Sample(t)))
            _bindings[i] = PropertyBinding();
    }
}

}  // namespace engine
