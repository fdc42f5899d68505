#pragma once
#include <string_view>

#include "engine/core/SceneObject.h"

namespace shell {

class SceneObjectXts {
public:
    // Looks the layer up in LayerNames; an unknown name logs an error and changes nothing.
    static bool SetLayerRecursively(engine::SceneObject& object, std::string_view layerName);
    // The object and, depth first, every descendant (inactive ones too). A number outside 0..31
    // logs an error and changes nothing.
    static bool SetLayerRecursively(engine::SceneObject& object, int layerId);
};

}  // namespace shell
