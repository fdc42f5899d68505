#pragma once
// Draws a sprite at its object's placement: the sprite's pivot sits at the object's origin and
// one sprite pixel is 1 / pixelsPerUnit local units. Drawn by SceneRenderer in sorting order:
// sorting layer first, then `sortingOrder`, then hierarchy order (later objects in front).
#include <memory>
#include <string>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
    ENGINE_CLASS(SpriteRenderer, Component)
public:
    // Null draws nothing.
    std::shared_ptr<Sprite> sprite;
    // Multiplies the sprite's pixels; alpha below 1 blends.
    Color color;
    // Inside the layer; higher is drawn in front.
    int sortingOrder = 0;
    // A name from SortingLayers.
    std::string sortingLayerName = "Default";
    // Mirror the picture about the pivot, horizontally / vertically.
    bool flipX = false;
    bool flipY = false;

    // The axis-aligned box, in world units, around the sprite's rectangle under the object's
    // world placement; a zero-size box at the object's position when there is no sprite.
    engine::Bounds Bounds() const;
    // The sprite's rectangle in local units, flips applied; empty at the origin without a sprite.
    Rect LocalRect() const;
    // Enabled, on an active object, not being destroyed, with a sprite.
    bool IsVisible() const;

private:
    static void Reflect(ClassBuilder<SpriteRenderer>& b);
};

}  // namespace engine
