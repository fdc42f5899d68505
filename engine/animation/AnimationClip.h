#pragma once
// A keyframed animation of named properties, played by an Animator. Clips are immutable once
// loaded and shared by every animator that plays them. Main thread only.
//
// JSON form, inline in an animator's controller or as a resource file
// (assets/Resources/Animations/<name>.json, loaded by the path "Animations/<name>"):
// {
//   "name": "BadgeExit",            // optional; the file name (or the state name) otherwise
//   "length": 2,                    // seconds, optional: the last key's time otherwise
//   "loop": false,                  // a looping clip wraps, others hold their last values
//   "curves": [
//     { "path": "Star",                      // object below the animator's; "" or absent: its own
//       "component": "Image",                // class name, or "Transform"
//       "property": "color",                 // reflected field, or localPosition/localScale/localRotation
//       "type": "color",                     // optional: float, vector2, vector3, color, bool
//       "interpolation": "linear",           // or "constant"; bool curves are always constant
//       "keys": [ {"time": 0, "value": [1, 1, 1, 1]}, {"time": 2, "value": [1, 1, 1, 0]} ] } ] }
//
// Without "type" a curve's type comes from its first key: true/false is bool, a number is float,
// two numbers a vector2, three a vector3, four a colour ("type": "color" lets three numbers be an
// opaque colour). Keys are sorted by time. A malformed key or curve is reported (naming the file,
// clip, curve, key and field) and left out; the rest of the clip loads.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurve.h"

namespace engine {

class AnimationClip {
public:
    // The clip file of a resource path ("Animations/BadgeExit"), loaded once while it is in use.
    // Problems are logged as errors naming the file; null when the file is missing or not a clip.
    static std::shared_ptr<AnimationClip> LoadResource(std::string_view path);
    // A clip from its JSON form. `defaultName` names a clip without "name". Problems go to
    // `errors` (one line each, starting with "clip '<name>'"); null when `j` is not an object.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, std::string_view defaultName,
                                                   std::vector<std::string>& errors);
    nlohmann::json ToJson() const;

    const std::string& Name() const { return _name; }
    // Empty for a clip that is not a resource file.
    const std::string& ResourcePath() const { return _resourcePath; }
    float Length() const { return _length; }
    bool Loop() const { return _loop; }
    const std::vector<AnimationCurve>& Curves() const { return _curves; }

    // Clip time for seconds played: wrapped into [0, length) for a loop, clamped to [0, length]
    // otherwise. A clip of length 0 always samples at 0.
    float LocalTime(double playedSeconds) const;
    // True once a clip that does not loop has played its length.
    bool IsFinished(double playedSeconds) const { return !_loop && playedSeconds >= _length; }

    // For code that builds clips (tests, tools); Length follows the curves unless set.
    AnimationClip(std::string name, bool loop, std::vector<AnimationCurve> curves, float length = -1);

private:
    std::string _name;
    std::string _resourcePath;
    float _length = 0;
    bool _loop = false;
    std::vector<AnimationCurve> _curves;
};

}  // namespace engine
