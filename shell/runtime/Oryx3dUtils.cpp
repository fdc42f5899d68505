/*
 * Computes one box around an object tree by asking the caller's function for the bounds of the
 * root and then of its descendants.
 */
#include "shell/runtime/Oryx3dUtils.h"

namespace shell {
namespace {

void GrowByDescendants(const engine::SceneObject& object, const Oryx3dUtils::RendererBounds& rendererBounds,
                       Bounds& bounds) {
    for (const engine::Transform* child : object.GetTransform().Children()) {
        const engine::SceneObject& childObject = *child->GetSceneObject();
        // A child that draws nothing adds nothing here, yet the walk still goes on below it.
        if (std::optional<Bounds> own = rendererBounds(childObject)) bounds.Encapsulate(*own);
        GrowByDescendants(childObject, rendererBounds, bounds);
    }
}

}  // namespace

Bounds Oryx3dUtils::GetBoundsOfObjectWithItsChildren(const engine::SceneObject& object,
                                                     const RendererBounds& rendererBounds) {
    Bounds bounds{object.GetTransform().Position(), {}};
    if (!rendererBounds) return bounds;
    // Replaces the starting point instead of growing it, so a root that draws elsewhere does not
    // drag its own position into the box.
    if (std::optional<Bounds> own = rendererBounds(object)) bounds = *own;
    GrowByDescendants(object, rendererBounds, bounds);
    return bounds;
}

}  // namespace shell
