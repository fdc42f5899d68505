#pragma once
// Names of the 32 object layers, so that code can name a layer instead of its number. Layers 0,
// 1, 2, 4 and 5 carry their usual names ("Default", "TransparentFX", "Ignore Raycast", "Water",
// "UI"); the game names the others at start. Main thread only.
#include <string>
#include <string_view>

namespace shell {

class LayerNames {
public:
    static constexpr int LAYER_COUNT = 32;

    // The layer with this exact name, or -1.
    static int NameToLayer(std::string_view name);
    // The layer's name; empty for an unnamed layer or a number outside 0..31.
    static std::string LayerToName(int layer);
    // False (and nothing changes) for a number outside 0..31. An empty name unnames the layer.
    static bool SetLayerName(int layer, std::string name);
};

}  // namespace shell
