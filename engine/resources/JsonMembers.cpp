/*
 * Records each key a reader names through Find or Allow, then lists the object's remaining keys as
 * unknown. UnknownKeys therefore belongs after the last Find, or keys still to be read are
 * reported. The object is held by reference, while the recorded keys are copies.
 */
#include "engine/resources/JsonMembers.h"

#include <algorithm>
#include <utility>

namespace engine {

JsonMembers::JsonMembers(const nlohmann::json& object, std::string path, PathStyle style)
    : _object(object), _path(std::move(path)), _style(style) {}

const nlohmann::json* JsonMembers::Find(std::string_view key) {
    // Recorded before the lookup, so an absent member counts too; repeats are harmless because
    // _known is only searched.
    _known.emplace_back(key);
    if (!_object.is_object()) return nullptr;
    auto it = _object.find(key);
    return it == _object.end() ? nullptr : &*it;
}

void JsonMembers::Allow(std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) _known.emplace_back(key);
}

std::vector<std::string> JsonMembers::UnknownKeys(bool commentsAllowed) const {
    std::vector<std::string> unknown;
    if (!_object.is_object()) return unknown;
    for (auto it = _object.begin(); it != _object.end(); ++it) {
        const std::string& key = it.key();
        if (commentsAllowed && !key.empty() && key.front() == '_') continue;
        if (std::find(_known.begin(), _known.end(), key) == _known.end()) unknown.push_back(key);
    }
    return unknown;
}

std::string JsonMembers::Join(std::string_view path, std::string_view key, PathStyle style) {
    std::string out(path);
    if (!out.empty()) out += style == PathStyle::Dotted ? '.' : '/';
    out += key;
    return out;
}

std::string JsonMembers::Element(std::string_view path, std::size_t index, PathStyle style) {
    // Index 2 under "a" gives "a/2" here and "a[2]" below; an empty path gives "2" and "[2]".
    if (style == PathStyle::Slashed) return Join(path, std::to_string(index), style);
    return std::string(path) + "[" + std::to_string(index) + "]";
}

std::vector<std::string> JsonMembers::UnknownKeysOf(const nlohmann::json& object,
                                                    std::initializer_list<std::string_view> known) {
    // The path stays empty because only keys are returned.
    JsonMembers fields(object, "");
    fields.Allow(known);
    return fields.UnknownKeys();
}

}  // namespace engine
