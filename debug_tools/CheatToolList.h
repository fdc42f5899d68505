#pragma once
// A list of tool-bar entries authored as a data asset: "<name>.asset" in the "CheatPanels"
// resource folder, {"_order": 1, "_cheatToolList": ["General", "Ads"]}.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace debug_tools {

class CheatToolList {
public:
    // File extension of the tool-list assets, without the dot.
    static constexpr std::string_view ASSET_EXTENSION = "asset";

    CheatToolList() = default;
    CheatToolList(std::int32_t order, std::vector<std::string> ids) : _order(order), _cheatToolList(std::move(ids)) {}
    virtual ~CheatToolList() = default;

    virtual std::int32_t Order() const { return _order; }
    // A new list with a copy of the panel ids.
    virtual std::vector<std::string> GetIds() const { return _cheatToolList; }

    // Null, with an error naming `label` and the field, when the document is not a tool list.
    static std::optional<CheatToolList> FromJson(const nlohmann::json& doc, std::string_view label);
    // The same from text; a text that is not JSON is refused naming its line and column.
    static std::optional<CheatToolList> Parse(std::string_view text, std::string_view label);
    // Every tool-list asset of `folder`, in file-name order; broken ones are logged and skipped.
    static std::vector<CheatToolList> LoadAll(std::string_view folder);

private:
    std::int32_t _order = 0;
    std::vector<std::string> _cheatToolList;
};

}  // namespace debug_tools
