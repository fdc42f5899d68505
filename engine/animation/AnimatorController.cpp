/*
 * Turns JSON into animator controllers and back, whether the JSON comes from a resource file or
 * sits inline in a component's field. A load reads parameters, then states, then the default state
 * and the transitions. That order is needed because later sections refer to earlier ones by name
 * and are stored as indices. Problems are gathered as text lines while reading goes on, so one
 * load reports as many mistakes as it can. The resource loader logs those lines and shares live
 * controllers by path, while the field operations hand them back as one error string.
 */
#include "engine/animation/AnimatorController.h"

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

// Only an object with this single member counts as a reference; with any further member it is read
// as inline data. The member's type is not checked here, so callers test for a string before
// reading the path.
bool IsResourceRef(const nlohmann::json& j) {
    return j.is_object() && j.size() == 1 && j.contains("resource");
}

// Field operations report through a single string, so the lines "a" and "b" become "a; b".
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        if (!out.empty()) out += "; ";
        out += l;
    }
    return out;
}

// A state is dropped only for a missing, empty, reserved or repeated name. Any other problem is
// reported and the state kept with a fallback, so transitions that name it still resolve.
void ReadState(const nlohmann::json& j, std::size_t index, AnimatorController& c,
               std::vector<std::string>& errors) {
    std::string where = "state " + std::to_string(index);
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() ||
        j["name"].get<std::string>().empty()) {
        errors.push_back(where + ": expected {\"name\": text, ...}; the state is left out");
        return;
    }
    const std::string name = j["name"].get<std::string>();
    where = "state '" + name + "'";
    // FindState sees only the states added so far, so the first of two equal names wins. The
    // reserved name must be refused because a transition's "from" reads it as the wildcard.
    if (name == AnimatorController::ANY_STATE_NAME || c.FindState(name) >= 0) {
        errors.push_back(where + ": the name is " + (c.FindState(name) >= 0 ? "used twice" : "reserved") +
                         "; the state is left out");
        return;
    }
    for (const std::string& key : JsonMembers::UnknownKeysOf(j, {"name", "clip", "speed"}))
        errors.push_back(where + ": unknown field '" + key + "'");
    float speed = 1;
    if (j.contains("speed")) {
        // The test is made on the value as a float, the form that is stored. Zero and negative
        // speeds pass; a rejected value leaves the speed at 1.
        if (j["speed"].is_number() && std::isfinite(j["speed"].get<float>())) {
            speed = j["speed"].get<float>();
        } else {
            errors.push_back(where + ": 'speed': expected a number");
        }
    }
    std::shared_ptr<const AnimationClip> clip;
    // An explicit null means the same as leaving the clip out.
    if (j.contains("clip") && !j["clip"].is_null()) {
        const auto& v = j["clip"];
        if (IsResourceRef(v)) {
            if (!v["resource"].is_string()) {
                errors.push_back(where + ": 'clip': expected {\"resource\": \"path\"}");
            } else {
                clip = AnimationClip::LoadResource(v["resource"].get<std::string>());
                if (!clip)
                    errors.push_back(where + ": 'clip': clip \"" + v["resource"].get<std::string>() +
                                     "\" could not be loaded; the state animates nothing");
            }
        } else {
            std::vector<std::string> clipErrors;
            clip = AnimationClip::FromJson(v, name, clipErrors);
            for (const auto& e : clipErrors) errors.push_back(where + ": " + e);
        }
    }
    // The state's index is its place among the accepted states, not in the JSON array: if entry 0
    // was dropped, entry 1 gets index 0.
    c.AddState(name, std::move(clip), speed);
}

// Unlike a state, a transition is kept only when all its parts are valid, since dropping just a
// bad condition would let it fire too easily. Checking goes on after a failure so that every
// mistake is reported; an unknown field alone does not reject it.
void ReadTransition(const nlohmann::json& j, std::size_t index, AnimatorController& c,
                    std::vector<std::string>& errors) {
    const std::string where = "transition " + std::to_string(index);
    if (!j.is_object()) {
        errors.push_back(where + ": expected an object");
        return;
    }
    for (const std::string& key : JsonMembers::UnknownKeysOf(j, {"from", "to", "when", "atEnd"}))
        errors.push_back(where + ": unknown field '" + key + "'");
    AnimatorTransition t;
    bool ok = true;
    // On failure the returned index is meaningless and ok is cleared. That flag matters: a failed
    // lookup gives -1, the same value as ANY_STATE, and would otherwise turn a misspelt "from"
    // into a wildcard.
    auto stateOf = [&](const char* key, bool allowAny) -> int {
        if (!j.contains(key) || !j[key].is_string()) {
            errors.push_back(where + ": '" + key + "': expected a state name");
            ok = false;
            return 0;
        }
        const std::string name = j[key].get<std::string>();
        // For "to" the wildcard falls through to the lookup and is reported as an unknown state,
        // because no state read from JSON can have that name.
        if (allowAny && name == AnimatorController::ANY_STATE_NAME) return AnimatorController::ANY_STATE;
        int s = c.FindState(name);
        if (s < 0) {
            errors.push_back(where + ": '" + key + "': no state '" + name + "'");
            ok = false;
        }
        return s;
    };
    t.from = stateOf("from", true);
    t.to = stateOf("to", false);
    if (j.contains("atEnd")) {
        if (j["atEnd"].is_boolean()) {
            t.atEnd = j["atEnd"].get<bool>();
        } else {
            errors.push_back(where + ": 'atEnd': expected true or false");
            ok = false;
        }
    }
    if (j.contains("when")) {
        const auto& when = j["when"];
        if (!when.is_object()) {
            errors.push_back(where + ": 'when': expected {\"parameter\": true or false, ...}");
            ok = false;
        } else {
            for (auto it = when.begin(); it != when.end(); ++it) {
                // Conditions keep the parameter's index instead of its name: with camSize as
                // parameter 0, {"camSize": true} becomes {0, true}.
                int p = c.FindParameter(it.key());
                if (p < 0) {
                    errors.push_back(where + ": 'when': no parameter '" + it.key() + "'");
                    ok = false;
                } else if (!it.value().is_boolean()) {
                    errors.push_back(where + ": 'when': '" + it.key() + "': expected true or false");
                    ok = false;
                } else {
                    t.conditions.push_back({p, it.value().get<bool>()});
                }
            }
        }
    }
    // An empty "when" object counts as no condition. Testing ok first avoids this extra message
    // when the conditions are missing only because they were rejected above.
    if (ok && t.conditions.empty() && !t.atEnd) {
        // It would fire on every update.
        errors.push_back(where + ": needs 'when' or 'atEnd'");
        ok = false;
    }
    if (!ok) {
        errors.push_back(where + " is left out");
        return;
    }
    // Appending keeps the order of the JSON array, which is the order in which transitions are
    // checked.
    c.AddTransition(std::move(t));
}

}  // namespace

// Compares names exactly, one by one, and returns the first match. Callers must test for a
// negative result before using it as an index or as a transition's source.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Does not look for duplicates: a second parameter of the same name would get its own index, but
// FindParameter would keep returning the first.
int AnimatorController::AddParameter(std::string name, bool defaultValue) {
    _parameters.push_back({std::move(name), defaultValue});
    return static_cast<int>(_parameters.size()) - 1;
}

int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    _states.push_back({std::move(name), std::move(clip), speed});
    return static_cast<int>(_states.size()) - 1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j,
                                                                 std::vector<std::string>& errors) {
    if (!j.is_object()) {
        errors.push_back("expected an object with \"states\"");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    for (const std::string& key :
         JsonMembers::UnknownKeysOf(j, {"parameters", "states", "transitions", "defaultState"}))
        errors.push_back("unknown field '" + key + "'");
    if (j.contains("parameters")) {
        const auto& ps = j["parameters"];
        if (!ps.is_object()) {
            errors.push_back("'parameters': expected {\"name\": true or false, ...}");
        } else {
            // nlohmann::json iterates an object in key order, so indices follow the sorted names
            // and not the order in the file: {"b": true, "a": false} gives a index 0 and b index
            // 1.
            for (auto it = ps.begin(); it != ps.end(); ++it) {
                if (it.value().is_boolean()) {
                    c->AddParameter(it.key(), it.value().get<bool>());
                } else {
                    errors.push_back("parameter '" + it.key() + "': expected true or false; it starts false");
                    // Adding the parameter anyway keeps the transitions that test it valid.
                    c->AddParameter(it.key(), false);
                }
            }
        }
    }
    if (j.contains("states")) {
        if (!j["states"].is_array()) {
            errors.push_back("'states': expected an array");
        } else {
            for (std::size_t i = 0; i < j["states"].size(); ++i) ReadState(j["states"][i], i, *c, errors);
        }
    }
    if (j.contains("defaultState")) {
        const auto& d = j["defaultState"];
        // Anything but a string is treated like an unknown name. In both cases the default index
        // stays 0, the first accepted state.
        int s = d.is_string() ? c->FindState(d.get<std::string>()) : -1;
        if (s < 0) {
            errors.push_back("'defaultState': expected the name of a state; the first state is used");
        } else {
            c->_defaultState = s;
        }
    }
    if (j.contains("transitions")) {
        if (!j["transitions"].is_array()) {
            errors.push_back("'transitions': expected an array");
        } else {
            for (std::size_t i = 0; i < j["transitions"].size(); ++i)
                ReadTransition(j["transitions"][i], i, *c, errors);
        }
    }
    return c;
}

// Writes the form FromJson reads, turning indices back into names. Values equal to the reader's
// defaults, such as speed 1 or a false atEnd, are left out.
nlohmann::json AnimatorController::ToJson() const {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& p : _parameters) params[p.name] = p.defaultValue;
    nlohmann::json states = nlohmann::json::array();
    for (const auto& s : _states) {
        nlohmann::json state = {{"name", s.name}};
        if (s.speed != 1) state["speed"] = s.speed;
        if (s.clip) {
            // A clip that came from a file is saved as a reference to it, so the file stays the
            // one place where its curves are kept.
            state["clip"] = s.clip->ResourcePath().empty()
                                ? s.clip->ToJson()
                                : nlohmann::json{{"resource", s.clip->ResourcePath()}};
        }
        states.push_back(state);
    }
    nlohmann::json transitions = nlohmann::json::array();
    for (const auto& t : _transitions) {
        nlohmann::json when = nlohmann::json::object();
        for (const auto& cond : t.conditions) when[_parameters[cond.parameter].name] = cond.value;
        // The wildcard has to be tested before indexing, since ANY_STATE is -1 and names no
        // element of _states.
        nlohmann::json tj = {
            {"from", t.from == ANY_STATE ? std::string(ANY_STATE_NAME) : _states[t.from].name},
            {"to", _states[t.to].name}};
        if (!t.conditions.empty()) tj["when"] = when;
        if (t.atEnd) tj["atEnd"] = true;
        transitions.push_back(tj);
    }
    nlohmann::json out = {{"parameters", params}, {"states", states}, {"transitions", transitions}};
    // Without states the default index is still 0 and would point past the end of the empty list.
    if (!_states.empty()) out["defaultState"] = _states[_defaultState].name;
    return out;
}

// The map holds weak pointers, so it never keeps a controller alive: once the last user lets go,
// the next request reads the file again and replaces the expired entry.
std::shared_ptr<AnimatorController> AnimatorController::LoadResource(std::string_view path) {
    static std::map<std::string, std::weak_ptr<AnimatorController>, std::less<>> loaded;
    auto it = loaded.find(path);
    if (it != loaded.end())
        if (auto c = it->second.lock()) return c;

    std::optional<JsonResource> res = JsonResource::Load(path, "Animator controller");
    // Failures are not remembered, so a later call for the same path tries again.
    if (!res) return nullptr;
    const std::string& label = res->label;
    std::vector<std::string> errors;
    auto c = FromJson(res->doc, errors);
    // Logged before the null check, so that a document that is not an object is reported too.
    for (const auto& e : errors) Log::Error(label + ": " + e);
    if (!c) return nullptr;
    // The path marks the controller as coming from a file; saving a field then writes a reference
    // instead of the content.
    c->_resourcePath = std::string(path);
    loaded[std::string(path)] = c;
    return c;
}

// Starts from the general scalar operations and replaces the two JSON ones. FieldKind::Other has
// no curve type in PropertyBinding, so a clip cannot animate this field.
TypeOps TypeOpsFor<std::shared_ptr<AnimatorController>>::Make() {
    using Ptr = std::shared_ptr<AnimatorController>;
    TypeOps ops = detail::Scalar<Ptr>(FieldKind::Other);
    ops.fromJson = [](void* v, const nlohmann::json& j, RefResolver&, std::string& e) {
        auto& p = *static_cast<Ptr*>(v);
        if (j.is_null()) {
            p = nullptr;
            return true;
        }
        if (IsResourceRef(j)) {
            // The comma expression sets the message and then returns false; the field keeps its
            // earlier value here.
            if (!j["resource"].is_string()) return e = "expected {\"resource\": \"path\"}", false;
            const std::string path = j["resource"].get<std::string>();
            // A file's own problems are logged naming the file.
            p = AnimatorController::LoadResource(path);
            if (!p) return e = "controller \"" + path + "\" could not be loaded", false;
            return true;
        }
        std::vector<std::string> errors;
        // The field is assigned before the errors are looked at, so a controller with some bad
        // entries is in place with its good ones even though false is returned.
        p = AnimatorController::FromJson(j, errors);
        if (errors.empty()) return true;
        e = Join(errors);
        return false;
    };
    // Mirrors the three forms fromJson accepts: null, a reference, or the whole controller inline.
    ops.toJson = [](const void* v, const SaveContext&) {
        const auto& p = *static_cast<const Ptr*>(v);
        if (!p) return nlohmann::json(nullptr);
        if (!p->ResourcePath().empty()) return nlohmann::json{{"resource", p->ResourcePath()}};
        return p->ToJson();
    };
    return ops;
}

}  // namespace engine
