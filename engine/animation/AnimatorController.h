#pragma once
// The state machine an Animator runs: bool parameters, states that each play a clip, and
// transitions between states when parameters have given values. Immutable once built and shared
// by every animator that uses it (copies of a template share their original's).
//
// JSON form: the value of an Animator's "controller" field, or a resource file loaded through
// {"resource": "Animations/<name>"} in that field.
// {
//   "parameters": {"camSize": false},                  // bool parameters and their start values
//   "defaultState": "Normal",                          // optional: the first state otherwise
//   "states": [
//     {"name": "Normal"},                              // no clip: the state writes nothing
//     {"name": "CloseUp", "clip": { ...clip... }, "speed": 1},    // a clip inline (AnimationClip.h)
//     {"name": "Pulse", "clip": {"resource": "Animations/Pulse"}}  // or a clip file
//   ],
//   "transitions": [                                   // checked in this order, one per update
//     {"from": "Normal", "to": "CloseUp", "when": {"camSize": true}},
//     {"from": "*", "to": "Exit", "when": {"StarExit": true}},     // "*": from any other state
//     {"from": "Opening", "to": "Open", "atEnd": true}             // once the clip has played out
//   ]
// }
// A transition fires when every parameter in "when" has its value (and, with "atEnd", the
// current state's clip has finished; never for a looping clip). Bad entries are reported and
// left out; the rest loads.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/TypeOps.h"

namespace engine {

struct AnimatorParameter {
    std::string name;
    bool defaultValue = false;
};

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    bool value = true;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: the state animates nothing
    float speed = 1;                            // multiplies the animator's speed
};

struct AnimatorTransition {
    int from = -1;  // state index; ANY_STATE for every state but `to`
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool atEnd = false;                         // also waits until the from-state's clip has finished
};

class AnimatorController {
public:
    static constexpr int ANY_STATE = -1;
    static constexpr std::string_view ANY_STATE_NAME = "*";

    // A controller file ("Animations/CameraZoom"), loaded once while in use; errors are logged
    // naming the file. Null when the file is missing or not a controller.
    static std::shared_ptr<AnimatorController> LoadResource(std::string_view path);
    // Problems go to `errors`, one line each; null only when `j` is not an object.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j,
                                                        std::vector<std::string>& errors);
    nlohmann::json ToJson() const;

    AnimatorController() = default;

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    int DefaultState() const { return _defaultState; }
    // -1 when there is none of that name.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    // Empty for a controller that is not a resource file.
    const std::string& ResourcePath() const { return _resourcePath; }

    // For code that builds controllers; names must be unique. Return the new index.
    int AddParameter(std::string name, bool defaultValue = false);
    int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
    void AddTransition(AnimatorTransition transition) { _transitions.push_back(std::move(transition)); }
    void SetDefaultState(int index) { _defaultState = index; }

private:
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    int _defaultState = 0;
    std::string _resourcePath;
};

// An Animator's "controller" field: inline JSON, {"resource": path} or null.
template <>
struct TypeOpsFor<std::shared_ptr<AnimatorController>> {
    static TypeOps Make();
};

}  // namespace engine
