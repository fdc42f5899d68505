/*
 * Puts an object tree on one layer; the overload taking a name resolves it to a number and hands
 * over to the numeric one.
 */
#include "shell/runtime/SceneObjectXts.h"

#include <string>

#include "engine/log/Log.h"
#include "shell/runtime/LayerNames.h"

namespace shell {

bool SceneObjectXts::SetLayerRecursively(engine::SceneObject& object, std::string_view layerName) {
    int layer = LayerNames::NameToLayer(layerName);
    // A negative number is how the lookup reports an unknown name.
    if (layer < 0) {
        engine::Log::Error("SetLayerRecursively: there is no layer named '" + std::string(layerName) +
                           "' (object '" + object.Name() + "')");
        return false;
    }
    return SetLayerRecursively(object, layer);
}

bool SceneObjectXts::SetLayerRecursively(engine::SceneObject& object, int layerId) {
    // Checked before the walk starts, so a rejected number never leaves the tree half changed.
    if (layerId < 0 || layerId >= LayerNames::LAYER_COUNT) {
        engine::Log::Error("SetLayerRecursively: layer " + std::to_string(layerId) +
                           " is outside 0..31 (object '" + object.Name() + "')");
        return false;
    }
    object.VisitTree([layerId](engine::SceneObject& o) { o.SetLayer(layerId); });
    return true;
}

}  // namespace shell
