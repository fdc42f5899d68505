/*
 * Turns clip JSON into shared clip objects and back, and maps played seconds to clip time.
 * LoadResource looks in a cache of weak pointers, reads the document and hands it to FromJson,
 * which builds each curve through ReadCurve and each key through ReadValue. Problems travel as
 * lines of text in one `errors` list passed down through the readers, and LoadResource logs them
 * with the file's label. A bad part is normally dropped or replaced by its default, so one mistake
 * does not cost the whole clip.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/core/SceneFile.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonMembers.h"
#include "engine/resources/JsonResource.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::optional<CurveType> TypeFromName(const std::string& name) { return EnumFromName<CurveType>(name); }

// The type a value's shape suggests; nullopt for shapes no curve can hold.
std::optional<CurveType> TypeOfValue(const nlohmann::json& v) {
    if (v.is_boolean()) return CurveType::Bool;
    if (v.is_number()) return CurveType::Float;
    if (v.is_array()) {
        // Only the element types are checked here; an empty array or one of five numbers gets past
        // the loop and ends at the nullopt below.
        for (const auto& x : v)
            if (!x.is_number()) return std::nullopt;
        if (v.size() == 2) return CurveType::Vector2;
        if (v.size() == 3) return CurveType::Vector3;
        if (v.size() == 4) return CurveType::Color;
    }
    return std::nullopt;
}

const char* Expected(CurveType type) {
    switch (type) {
        case CurveType::Float:
            return "expected a number";
        case CurveType::Vector2:
            return "expected an array of 2 numbers";
        case CurveType::Vector3:
            return "expected an array of 3 numbers";
        case CurveType::Color:
            return "expected an array of 3 or 4 numbers";
        case CurveType::Bool:
            return "expected true or false";
    }
    return "expected a value";
}

// Clears all four components, then fills those the type uses. On false, `out` may already be
// partly written, so the caller has to discard it.
bool ReadValue(const nlohmann::json& v, CurveType type, CurveValue& out) {
    out = {0, 0, 0, 0};
    switch (type) {
        case CurveType::Bool:
            if (!v.is_boolean()) return false;
            out[0] = v.get<bool>() ? 1.f : 0.f;
            return true;
        case CurveType::Float:
            if (!v.is_number()) return false;
            out[0] = v.get<float>();
            // A JSON number beyond the range of float, such as 1e39, would turn infinite and spoil
            // every interpolation with its neighbours, so the key is refused.
            return std::isfinite(out[0]);
        default:
            break;
    }
    const std::size_t n = static_cast<std::size_t>(AnimationCurve::ComponentCount(type));
    const bool opaqueColour = type == CurveType::Color && v.is_array() && v.size() == 3;
    if (!v.is_array() || (v.size() != n && !opaqueColour)) return false;
    // Set before the loop so that a fourth number can overwrite it: [1, 0, 0] gives 1, 0, 0, 1,
    // while [1, 0, 0, 0.5] ends in 0.5. Vectors get the 1 as well, in an entry they do not use.
    out[3] = 1;  // alpha of a three-number colour
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

// Writes as many numbers as the type has components, so a colour that was read from three numbers
// comes out with four.
nlohmann::json WriteValue(const CurveValue& v, CurveType type) {
    if (type == CurveType::Bool) return v[0] != 0;
    if (type == CurveType::Float) return v[0];
    nlohmann::json out = nlohmann::json::array();
    for (int i = 0; i < AnimationCurve::ComponentCount(type); ++i) out.push_back(v[i]);
    return out;
}

// An absent key is a success that leaves `out` at its default; only a value of the wrong type
// fails. The contains test has to come first, because `[]` on a const JSON object requires the key
// to exist.
bool ReadText(const nlohmann::json& j, const char* key, std::string& out, const std::string& where,
              std::vector<std::string>& errors) {
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) {
        errors.push_back(where + ": '" + key + "': expected a text");
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}

void ReportUnknownFields(const nlohmann::json& j, std::initializer_list<std::string_view> known,
                         const std::string& where, std::vector<std::string>& errors) {
    for (const std::string& key : JsonMembers::UnknownKeysOf(j, known)) errors.push_back(where + ": unknown field '" + key + "'");
}

// One curve; nullopt when nothing usable is left of it.
std::optional<AnimationCurve> ReadCurve(const nlohmann::json& j, const std::string& clipWhere,
                                        std::size_t index, std::vector<std::string>& errors) {
    std::string where = clipWhere + ", curve " + std::to_string(index);
    if (!j.is_object()) {
        errors.push_back(where + ": expected an object");
        return std::nullopt;
    }
    AnimationCurve curve;
    bool ok = ReadText(j, "path", curve.path, where, errors);
    // The call stands before `&& ok` so that it runs even after an earlier failure, and one pass
    // reports every wrong text field.
    ok = ReadText(j, "component", curve.component, where, errors) && ok;
    ok = ReadText(j, "property", curve.property, where, errors) && ok;
    if (!ok) return std::nullopt;
    // ReadText lets an absent field through as an empty string, so this test catches both a
    // missing and an empty name. An empty path is allowed and means the animator's own object.
    if (curve.component.empty()) {
        errors.push_back(where + ": 'component': missing");
        return std::nullopt;
    }
    if (curve.property.empty()) {
        errors.push_back(where + ": 'property': missing");
        return std::nullopt;
    }
    where += " (" + curve.Describe() + ")";
    // From here on messages name the target too, for example "clip 'BadgeExit', curve 0
    // (Star/Image.color)".
    ReportUnknownFields(j, {"path", "component", "property", "type", "interpolation", "keys"}, where, errors);

    std::optional<CurveType> type;
    if (j.contains("type")) {
        if (j["type"].is_string()) type = TypeFromName(j["type"].get<std::string>());
        if (!type) {
            errors.push_back(where + ": 'type': expected float, vector2, vector3, color or bool");
            return std::nullopt;
        }
    }
    if (j.contains("interpolation")) {
        const auto& v = j["interpolation"];
        if (v == "linear") {
            curve.interpolation = Interpolation::Linear;
        } else if (v == "constant") {
            curve.interpolation = Interpolation::Constant;
        } else {
            // Not fatal: the curve keeps its default, linear.
            errors.push_back(where + ": 'interpolation': expected \"linear\" or \"constant\"");
        }
    }
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
        errors.push_back(where + ": 'keys': expected an array of at least one key");
        return std::nullopt;
    }
    const auto& keys = j["keys"];
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::string keyWhere = where + ", key " + std::to_string(k);
        const auto& key = keys[k];
        if (!key.is_object()) {
            errors.push_back(keyWhere + ": expected {\"time\": seconds, \"value\": ...}");
            continue;
        }
        ReportUnknownFields(key, {"time", "value"}, keyWhere, errors);
        // Negating `>= 0` refuses NaN together with negative times; infinity needs the separate
        // test.
        if (!key.contains("time") || !key["time"].is_number() || !(key["time"].get<float>() >= 0) ||
            !std::isfinite(key["time"].get<float>())) {
            errors.push_back(keyWhere + ": 'time': expected seconds (0 or more)");
            continue;
        }
        if (!key.contains("value")) {
            errors.push_back(keyWhere + ": 'value': missing");
            continue;
        }
        // Without a stated type, the first key with a usable time and a recognised shape fixes it
        // for the whole curve. After [1, 1] has made it a vector2, a later key with the value 5 is
        // reported and left out.
        if (!type) {
            type = TypeOfValue(key["value"]);
            if (!type) {
                errors.push_back(keyWhere +
                                 ": 'value': expected true/false, a number or an array of 2, 3 or 4 numbers");
                continue;
            }
        }
        Keyframe frame;
        frame.time = key["time"].get<float>();
        if (!ReadValue(key["value"], *type, frame.value)) {
            errors.push_back(keyWhere + ": 'value': " + Expected(*type));
            continue;
        }
        curve.keys.push_back(frame);
    }
    if (curve.keys.empty()) {
        errors.push_back(where + ": no usable key; the curve is left out");
        return std::nullopt;
    }
    // The type is known here, because a key is kept only after ReadValue was given one.
    curve.type = *type;
    // Sample searches by time and needs this order. Stability keeps keys of equal time in file
    // order: with A and then B at 1 s between other keys, the curve runs up to A and jumps to B at
    // 1 s.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return curve;
}

float LengthOf(const std::vector<AnimationCurve>& curves) {
    float length = 0;
    for (const auto& c : curves) length = std::max(length, c.EndTime());
    return length;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, bool loop, std::vector<AnimationCurve> curves, float length)
    : _name(std::move(name)), _loop(loop), _curves(std::move(curves)) {
    // A negative length means "not set", whereas an explicit 0 is kept. The curves are read from
    // the member, since the parameter has already been moved from.
    _length = length >= 0 ? length : LengthOf(_curves);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, std::string_view defaultName,
                                                       std::vector<std::string>& errors) {
    std::string name(defaultName);
    if (!j.is_object()) {
        errors.push_back("clip '" + name + "': expected an object");
        return nullptr;
    }
    if (j.contains("name")) {
        if (j["name"].is_string()) {
            name = j["name"].get<std::string>();
        } else {
            errors.push_back("clip '" + name + "': 'name': expected a text");
        }
    }
    // Built once the name is settled, so later messages carry the clip's own name and not the
    // default one.
    const std::string where = "clip '" + name + "'";
    ReportUnknownFields(j, {"name", "length", "loop", "curves"}, where, errors);
    bool loop = false;
    if (j.contains("loop")) {
        if (j["loop"].is_boolean()) {
            loop = j["loop"].get<bool>();
        } else {
            errors.push_back(where + ": 'loop': expected true or false");
        }
    }
    std::vector<AnimationCurve> curves;
    if (j.contains("curves")) {
        if (j["curves"].is_array()) {
            // The index is the position in the file, so messages stay right after an earlier curve
            // was dropped.
            for (std::size_t i = 0; i < j["curves"].size(); ++i)
                if (auto c = ReadCurve(j["curves"][i], where, i, errors)) curves.push_back(std::move(*c));
        } else {
            errors.push_back(where + ": 'curves': expected an array");
        }
    }
    // Stays negative when the field is absent or unusable, which makes the constructor take the
    // latest key time.
    float length = -1;
    if (j.contains("length")) {
        const auto& v = j["length"];
        if (v.is_number() && v.get<float>() >= 0 && std::isfinite(v.get<float>())) {
            length = v.get<float>();
        } else {
            errors.push_back(where + ": 'length': expected seconds (0 or more); the last key's time is used");
        }
    }
    return std::make_shared<AnimationClip>(name, loop, std::move(curves), length);
}

// Path and interpolation are written only when they differ from their defaults. The length is
// always written, so one derived from the keys becomes a fixed length when the result is read
// back. The resource path is not part of the output.
nlohmann::json AnimationClip::ToJson() const {
    nlohmann::json curves = nlohmann::json::array();
    for (const auto& c : _curves) {
        nlohmann::json keys = nlohmann::json::array();
        for (const auto& k : c.keys)
            keys.push_back({{"time", k.time}, {"value", WriteValue(k.value, c.type)}});
        nlohmann::json curve = {{"component", c.component},
                                {"property", c.property},
                                {"type", AnimationCurve::TypeName(c.type)},
                                {"keys", keys}};
        if (!c.path.empty()) curve["path"] = c.path;
        if (c.interpolation == Interpolation::Constant) curve["interpolation"] = "constant";
        curves.push_back(curve);
    }
    return {{"name", _name}, {"length", _length}, {"loop", _loop}, {"curves", curves}};
}

float AnimationClip::LocalTime(double playedSeconds) const {
    // Catches a zero length before fmod would divide by it and return NaN.
    if (!(_length > 0) || !std::isfinite(playedSeconds)) return 0;
    if (_loop) {
        double t = std::fmod(playedSeconds, static_cast<double>(_length));
        // fmod keeps the sign of its first argument: with a length of 2, 5 s gives 1, but -0.5 s
        // gives -0.5 and needs the length added to become 1.5.
        if (t < 0) t += _length;
        return static_cast<float>(t);
    }
    return static_cast<float>(std::clamp(playedSeconds, 0.0, static_cast<double>(_length)));
}

std::shared_ptr<AnimationClip> AnimationClip::LoadResource(std::string_view path) {
    // Clips in use are shared; one that nobody holds any more is read again next time.
    static std::map<std::string, std::weak_ptr<AnimationClip>, std::less<>> loaded;
    auto it = loaded.find(path);
    if (it != loaded.end())
        if (auto clip = it->second.lock()) return clip;

    std::optional<JsonResource> res = JsonResource::Load(path, "Animation clip");
    if (!res) return nullptr;
    const std::string& label = res->label;
    std::vector<std::string> errors;
    auto clip = FromJson(res->doc, res->stem, errors);
    // Logged before the null check, so the reason for a refused document is reported too.
    for (const auto& e : errors) Log::Error(label + ": " + e);
    if (!clip) return nullptr;
    clip->_resourcePath = std::string(path);
    // Reached only on success, so a path that failed is tried again on the next request. The
    // assignment also replaces an expired entry.
    loaded[std::string(path)] = clip;
    return clip;
}

}  // namespace engine
