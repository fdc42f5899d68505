/*
 * Works out where a sprite lies, first as a rectangle in the object's own space and then as a
 * world box, and whether it is to be drawn. Bounds sends the corners of LocalRect through the
 * object's world map, so pivot and flips are settled in one place. Nothing is cached: each call
 * reads the sprite and the transform anew.
 */
#include "engine/scene2d/SpriteRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/scene2d/internal/Affine2.h"

namespace engine {

void SpriteRenderer::Reflect(ClassBuilder<SpriteRenderer>& b) {
    b.Field("sprite", &SpriteRenderer::sprite, CanBeNull)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder, CanBeZero | CanBeNegative)
        .Field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

Rect SpriteRenderer::LocalRect() const {
    if (!sprite) return {};
    Vector2 size = sprite->WorldSize();
    Vector2 pivot = sprite->Pivot();
    // Mirroring about the pivot moves the pivot to the other side of the rectangle.
    if (flipX) pivot.x = 1 - pivot.x;
    if (flipY) pivot.y = 1 - pivot.y;
    // A 2 by 1 sprite with pivot (0.25, 0.5) starts at (-0.5, -0.5); with flipX the pivot x
    // becomes 0.75 and the rectangle starts at x = -1.5.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

engine::Bounds SpriteRenderer::Bounds() const {
    const Transform& t = GetTransform();
    Vector3 position = t.Position();
    if (!sprite) return engine::Bounds(position, {});
    Rect r = LocalRect();
    detail::Affine2 world = detail::Affine2::WorldOf(t);
    // All four corners are needed, since under rotation or skew any of them can be the outermost.
    // Starting at a corner keeps the object's origin out of the box when the pivot lies outside
    // the sprite.
    engine::Bounds box(Vector3(world.Apply(r.Min()), position.z), {});
    box.Encapsulate(Vector3(world.Apply({r.XMax(), r.YMin()}), position.z));
    box.Encapsulate(Vector3(world.Apply(r.Max()), position.z));
    box.Encapsulate(Vector3(world.Apply({r.XMin(), r.YMax()}), position.z));
    return box;
}

bool SpriteRenderer::IsVisible() const {
    return sprite && IsActiveAndEnabled() && !IsPendingDestroy() && !GetSceneObject()->IsPendingDestroy();
}

}  // namespace engine
