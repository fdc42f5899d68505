#pragma once
// Plays a controller's states on its object: every update it takes at most one transition whose
// conditions hold, advances the current state's clip (game time, or real time with
// useUnscaledTime) and writes the clip's properties. Parameter changes and Play take effect on
// the next update. A disabled animator keeps its state and parameters and writes nothing.
//
// Properties are found by name at run time (see PropertyBinding.h): a clip can animate the
// transform or any reflected float, double, bool, Vector2, Vector3 or Color field of any
// component below the animator's object, without this code knowing the component's class.
// A state whose clip leaves a property out does not touch it.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/PropertyBinding.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
    ENGINE_CLASS(Animator, Component)
public:
    std::shared_ptr<AnimatorController> controller;  // null: the animator does nothing
    float speed = 1;  // multiplies every state's playback; below 0 it rewinds to the state's start
    bool useUnscaledTime = false;  // real time: runs on while the game is paused

    // Unknown names log a warning once per name and change nothing (GetBool reads false).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Switches to the state (from its start) on the next update; unknown names log a warning.
    void Play(std::string_view stateName);
    // Replaces the controller: parameters go back to their start values, the default state starts.
    void SetController(std::shared_ptr<AnimatorController> c);

    // Empty before the first update and without states.
    std::string CurrentStateName() const;
    bool IsInState(std::string_view stateName) const { return CurrentStateName() == stateName; }
    // Seconds the current state has played (scaled by the speeds), not wrapped for loops.
    double CurrentStateTime() const { return _stateTime; }

    void Update() override;

private:
    static void Reflect(ClassBuilder<Animator>& b);
    void PlayOperation(std::string stateName);  // Play, bindable from scene data
    void EnsureReady();
    void Enter(int state);
    void Apply();
    void WarnOnce(const std::string& text) const;

    // Run-time state, not copied with the object.
    std::shared_ptr<AnimatorController> _readyFor;  // the controller the values below belong to
    std::vector<char> _values;                      // parameter values by index
    int _state = -1;                                // current state, -1 before the first update
    int _pendingPlay = -1;                          // state asked for by Play
    double _stateTime = 0;
    std::vector<PropertyBinding> _bindings;  // one per curve of the current state's clip
    mutable std::set<std::string, std::less<>> _warned;
};

}  // namespace engine
