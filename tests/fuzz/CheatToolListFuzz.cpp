// The debug tool bar's tool lists: any text is read or refused with an error; an accepted list
// holds exactly the ids of its document, in order.
#include <cstdlib>

#include "FuzzInput.h"
#include "debug_tools/CheatToolList.h"
#include "engine/resources/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view text = fuzz::Text(data, size);
    auto list = debug_tools::CheatToolList::Parse(text, "fuzz.asset");
    if (!list) return 0;
    engine::JsonError error;
    auto doc = engine::JsonText::Parse(text, error);
    if (!doc) std::abort();
    const auto ids = doc->value("_cheatToolList", nlohmann::json::array());
    const auto got = list->GetIds();
    if (ids.size() != got.size()) std::abort();
    for (std::size_t i = 0; i < got.size(); ++i)
        if (ids[i].get<std::string>() != got[i]) std::abort();
    return 0;
}
