/*
 * Offers stateless setters for single axes or the x and y pair of a transform's position, in world
 * or local space.
 */
#pragma once
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"

namespace shell {

// Replace some components of a transform's position and keep the others.
class TransformXts {
public:
    // World position.
    static void SetX(engine::Transform& transform, float x);
    static void SetY(engine::Transform& transform, float y);
    static void SetZ(engine::Transform& transform, float z);
    // Sets both axes in one write, where SetX followed by SetY would make two.
    static void SetXY(engine::Transform& transform, float x, float y);
    static void SetXY(engine::Transform& transform, engine::Vector2 position);

    // Local position.
    static void SetLocalX(engine::Transform& transform, float x);
    static void SetLocalY(engine::Transform& transform, float y);
    static void SetLocalZ(engine::Transform& transform, float z);
    // Same as SetXY, but relative to the parent; local z is kept.
    static void SetLocalXY(engine::Transform& transform, float x, float y);
    static void SetLocalXY(engine::Transform& transform, engine::Vector2 localPosition);
};

}  // namespace shell
