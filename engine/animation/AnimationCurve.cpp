#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace engine {

CurveValue AnimationCurve::Sample(float time) const {
    if (keys.empty()) return {};
    if (!(time > keys.front().time)) return keys.front().value;  // also NaN
    // Also guarantees that upper_bound below finds a key and not the end.
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`; the one before it exists because time > the first key's time.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (type == CurveType::Bool || interpolation == Interpolation::Constant) return a.value;
    const float span = b.time - a.time;
    // With keys at 1 s and 3 s holding 10 and 20, time 1.5 gives t = 0.25 and a result of 12.5.
    const float t = span > 0 ? (time - a.time) / span : 1;
    CurveValue out{};
    for (int i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * t;
    return out;
}

std::string AnimationCurve::Describe() const {
    std::string out = path;
    // No slash for the animator's own object: \"Image.color\".
    if (!out.empty()) out += "/";
    return out + component + "." + property;
}

int AnimationCurve::ComponentCount(CurveType type) {
    switch (type) {
        case CurveType::Float:
        case CurveType::Bool:
            return 1;
        case CurveType::Vector2:
            return 2;
        case CurveType::Vector3:
            return 3;
        case CurveType::Color:
            return 4;
    }
    return 1;
}

const char* AnimationCurve::TypeName(CurveType type) {
    std::string_view name = EnumName(type);
    // Every table entry is a literal, so its data ends in a NUL.
    return name.empty() ? "?" : name.data();
}

}  // namespace engine
