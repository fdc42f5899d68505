/*
 * Holds the one shared list of sorting layer names, in which a name's index is its rank from back
 * to front. Set filters a proposed list and Reset takes the built-in one; both replace the table
 * through Install. OrderOf turns a renderer's layer name into the rank that draw lists sort by.
 */
#include "engine/scene2d/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/core/LogText.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr std::string_view DEFAULT_LAYER = "Default";

std::vector<std::string> BuiltIn() {
    return {"Background", "Default", "Items", "Foreground", "UI"};
}

struct Table {
    std::vector<std::string> names = BuiltIn();
    // Index of "Default" in the BuiltIn list; the two must change together.
    int defaultOrder = 1;
    std::set<std::string, std::less<>> warnedUnknown;
};

Table& TheTable() {
    static Table table;
    return table;
}

void Install(std::vector<std::string> names) {
    Table& t = TheTable();
    t.names = std::move(names);
    // Needs "Default" in the list; otherwise this would be names.size(), a rank past the last
    // layer.
    t.defaultOrder =
        static_cast<int>(std::find(t.names.begin(), t.names.end(), DEFAULT_LAYER) - t.names.begin());
    t.warnedUnknown.clear();
}

}  // namespace

const std::vector<std::string>& SortingLayers::Names() {
    return TheTable().names;
}

void SortingLayers::Set(std::vector<std::string> names) {
    // The first of equal names keeps its place: {"A", "", "B", "A"} becomes {"A", "B"}, then
    // {"Default", "A", "B"}.
    std::vector<std::string> kept;
    for (std::string& name : names) {
        if (name.empty()) {
            Log::Warning("Sorting layers: an empty layer name is dropped");
        } else if (std::find(kept.begin(), kept.end(), name) != kept.end()) {
            Log::Warning("Sorting layers: the repeated layer \"" + LogText::Quote(name) + "\" is dropped");
        } else {
            kept.push_back(std::move(name));
        }
    }
    if (std::find(kept.begin(), kept.end(), DEFAULT_LAYER) == kept.end()) {
        Log::Warning("Sorting layers: \"Default\" is missing and is put first, behind all others");
        kept.insert(kept.begin(), std::string(DEFAULT_LAYER));
    }
    Install(std::move(kept));
}

void SortingLayers::Reset() {
    Install(BuiltIn());
}

int SortingLayers::OrderOf(std::string_view name) {
    Table& t = TheTable();
    for (std::size_t i = 0; i < t.names.size(); ++i)
        if (t.names[i] == name) return static_cast<int>(i);
    // The insert succeeds once per name until Install clears the set, so repeated lookups don't
    // flood the log.
    if (t.warnedUnknown.insert(std::string(name)).second)
        Log::Warning("Sorting layers: unknown layer \"" + LogText::Quote(name) + "\" sorts as \"Default\"");
    return t.defaultOrder;
}

}  // namespace engine
