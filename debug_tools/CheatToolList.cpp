/*
 * Turns tool-list assets into CheatToolList values. LoadAll walks a folder and hands each loaded
 * document to FromJson, while Parse reaches the same FromJson from raw text, so both routes apply
 * the same field checks. A refused document is logged under its label and yields no list, and
 * LoadAll then carries on with the next asset.
 */
#include "debug_tools/CheatToolList.h"

#include <limits>

#include "engine/log/Log.h"
#include "engine/resources/JsonResource.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"

namespace debug_tools {

// Both fields are optional: {} gives a valid list with order 0 and no ids. A field that is present
// but of the wrong type refuses the whole document, so a caller never gets a half-read list.
std::optional<CheatToolList> CheatToolList::FromJson(const nlohmann::json& doc, std::string_view label) {
    // Logs the reason and returns nullopt, which converts to the empty optional, so a check can
    // report and leave in one statement.
    auto fail = [&](std::string_view what) {
        engine::Log::Error(std::string(label) + ": " + std::string(what));
        return std::nullopt;
    };
    if (!doc.is_object()) return fail("a tool list must be an object");
    std::int32_t order = 0;
    if (auto it = doc.find("_order"); it != doc.end()) {
        // A number written with a fraction, such as 2.0, is stored as a float and is refused here
        // too.
        if (!it->is_number_integer()) return fail("field '_order' must be a whole number");
        // Unsigned values beyond the signed range read as negative through get<int64_t>.
        if (it->is_number_unsigned() && it->get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max())
            return fail("field '_order' is out of the 32-bit range");
        // Read as 64 bits first so the range test sees the real number: -3000000000 is rejected
        // here, whereas a direct 32-bit read would already have cut it down.
        const auto value = it->get<std::int64_t>();
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
            return fail("field '_order' is out of the 32-bit range");
        order = static_cast<std::int32_t>(value);
    }
    std::vector<std::string> ids;
    if (auto it = doc.find("_cheatToolList"); it != doc.end()) {
        if (!it->is_array()) return fail("field '_cheatToolList' must be a list of texts");
        // One entry that is not a text refuses the whole list. Order is kept, and duplicates and
        // empty texts pass through unchanged.
        for (std::size_t i = 0; i < it->size(); ++i) {
            const auto& id = (*it)[i];
            if (!id.is_string()) return fail("field '_cheatToolList' entry " + std::to_string(i) + " must be a text");
            ids.push_back(id.get<std::string>());
        }
    }
    return CheatToolList(order, std::move(ids));
}

std::optional<CheatToolList> CheatToolList::Parse(std::string_view text, std::string_view label) {
    engine::JsonError error;
    auto doc = engine::JsonText::Parse(text, error);
    if (!doc) {
        engine::Log::Error(std::string(label) + ": not valid JSON at " + error.position);
        return std::nullopt;
    }
    return FromJson(*doc, label);
}

std::vector<CheatToolList> CheatToolList::LoadAll(std::string_view folder) {
    std::vector<CheatToolList> lists;
    // The listed paths come without their extension, so it is added back before loading. The
    // result is not sorted by Order(); a caller that needs that order has to sort.
    for (const std::string& path : engine::Resources::ListAll(folder, {std::string(ASSET_EXTENSION)})) {
        auto resource = engine::JsonResource::Load(path + "." + std::string(ASSET_EXTENSION), "Cheat tool list");
        if (!resource) continue;
        if (auto list = FromJson(resource->doc, resource->label)) lists.push_back(std::move(*list));
    }
    return lists;
}

}  // namespace debug_tools
