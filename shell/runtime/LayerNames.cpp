/*
 * Holds one process-wide table of names indexed by layer number, which lookups scan and renames
 * overwrite in place.
 */
#include "shell/runtime/LayerNames.h"

#include <array>

#include "engine/core/ProcessContext.h"

namespace shell {
namespace {

using Table = std::array<std::string, LayerNames::LAYER_COUNT>;

Table DefaultTable() {
    Table table;
    table[0] = "Default";
    table[1] = "TransparentFX";
    table[2] = "Ignore Raycast";
    table[4] = "Water";
    table[5] = "UI";
    return table;
}

Table& Names() {
    // Built on first use, so static initializers in other source files already find the default
    // names.
    static Table table = DefaultTable();
    return table;
}

bool InRange(int layer) {
    return layer >= 0 && layer < LayerNames::LAYER_COUNT;
}

// A fresh process has the usual names only.
const bool LAYER_NAMES_REGISTERED =
    engine::ProcessContext::RegisterLayerState("shell::LayerNames", [] { Names() = DefaultTable(); });

}  // namespace

int LayerNames::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings; without this check an empty name would match layer 3 in
    // the default table.
    if (name.empty()) return -1;
    const Table& table = Names();
    for (int i = 0; i < LAYER_COUNT; ++i)
        if (table[i] == name) return i;
    return -1;
}

std::string LayerNames::LayerToName(int layer) {
    return InRange(layer) ? Names()[layer] : std::string();
}

bool LayerNames::SetLayerName(int layer, std::string name) {
    if (!InRange(layer)) return false;
    // Duplicates are accepted: with 8 and 12 both named "Enemy", NameToLayer scans upwards and
    // returns 8.
    Names()[layer] = std::move(name);
    return true;
}

}  // namespace shell
