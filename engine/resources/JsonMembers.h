#pragma once
// The members of one JSON object read by key, with the path that names them in messages
// ("MobileStoreConfigs.STORE_GOOGLEPLAY.Rating", "admob/reward/fill") and the check for keys no
// reader knows: a misspelt key would otherwise vanish silently. The readers that refuse or warn
// of unknown keys find them here; what they say about a fault stays their own.
#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonMembers {
public:
    // How a path joins its steps: "a.b[2]" or "a/b/2".
    enum class PathStyle { Dotted, Slashed };

    // `object` must outlive the reader; anything but an object reads as having no members.
    // `path` names the object itself ("" at the top level).
    JsonMembers(const nlohmann::json& object, std::string path, PathStyle style = PathStyle::Dotted);

    // The member, or null when there is none. Either way `key` counts as known.
    const nlohmann::json* Find(std::string_view key);
    // Keys that count as known though they are read elsewhere, or not yet.
    void Allow(std::initializer_list<std::string_view> keys);

    // The object's keys that were neither found nor allowed, in the document's order. With
    // `commentsAllowed`, keys beginning with '_' are comments and never unknown.
    std::vector<std::string> UnknownKeys(bool commentsAllowed = false) const;
    // The keys of `object` outside `known`, for a reader that reads the rest by hand.
    static std::vector<std::string> UnknownKeysOf(const nlohmann::json& object,
                                                  std::initializer_list<std::string_view> known);

    const std::string& Path() const { return _path; }
    // The path of one member of this object.
    std::string PathOf(std::string_view key) const { return Join(_path, key, _style); }

    // `path` and one more step; the top level ("") has no separator in front.
    static std::string Join(std::string_view path, std::string_view key, PathStyle style = PathStyle::Dotted);
    static std::string Element(std::string_view path, std::size_t index, PathStyle style = PathStyle::Dotted);

private:
    const nlohmann::json& _object;
    std::string _path;
    PathStyle _style;
    std::vector<std::string> _known;
};

}  // namespace engine
