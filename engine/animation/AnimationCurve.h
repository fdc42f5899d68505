#pragma once
// One animated property of a clip: where it is (a path below the animator's object, a component
// type and a property name) and its keyframes. Values are kept as up to four floats whatever
// their type, so sampling needs no templates.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumNames.h"

namespace engine {

enum class CurveType { Float, Vector2, Vector3, Color, Bool };

}  // namespace engine

// As clip files spell the types.
template <>
struct engine::EnumNames<engine::CurveType> {
    static constexpr std::array<std::string_view, 5> names{"float", "vector2", "vector3", "color", "bool"};
};

namespace engine {

enum class Interpolation {
    Linear,    // straight lines between keys
    Constant,  // each key holds until the next one (bool curves always are)
};

using CurveValue = std::array<float, 4>;

struct Keyframe {
    float time = 0;      // seconds from the clip's start
    CurveValue value{};  // the first ComponentCount(type) entries are used; bools are 0 or 1
};

struct AnimationCurve {
    std::string path;       // object below the animator's object ("Badge/Star"); empty: its own
    std::string component;  // class name of the target component, or "Transform"
    std::string property;   // reflected field name, or localPosition/localScale/localRotation
    CurveType type = CurveType::Float;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;  // sorted by time, at least one

    // Before the first key: its value; after the last: the last value.
    CurveValue Sample(float time) const;
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }
    // "Badge/Image.color", for messages.
    std::string Describe() const;

    static int ComponentCount(CurveType type);
    static const char* TypeName(CurveType type);
};

}  // namespace engine
