#pragma once
// The table of sorting layers, back to front. Sprite renderers name their layer; drawing sorts by
// the layer's place in this table first, then by the renderer's sorting order, then by hierarchy
// order. Main thread only.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // Back to front; starts as "Background", "Default", "Items", "Foreground", "UI".
    static const std::vector<std::string>& Names();
    // Replaces the table. Empty and repeated names are dropped, and a missing "Default" is put
    // first, behind all others (each logged as a warning).
    static void Set(std::vector<std::string> names);
    // Back to the table it starts with.
    static void Reset();
    // Place of the layer in the table, 0 at the back. An unknown name sorts as "Default" (warned
    // once per name).
    static int OrderOf(std::string_view name);
};

}  // namespace engine
