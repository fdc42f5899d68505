/*
 * Turns a press into the item under it without keeping any state: the screen point becomes a world
 * point, the colliders there are collected, the sprite with the highest sorting order wins, and
 * its owner is looked up.
 */
#include "game/screen/TapPicker.h"

#include "engine/core/SceneObject.h"
#include "engine/scene2d/Physics2D.h"
#include "game/wardrobe/EquippableItem.h"

namespace game {

engine::SpriteRenderer* TapPicker::GetFrontmostSpriteAtTapPos(const engine::Camera* camera, engine::Vector3 tapPos) {
    if (!camera) return nullptr;
    const engine::Vector3 world = camera->ScreenToWorldPoint(tapPos);
    return GetFrontmostSpriteFromColliders(engine::Physics2D::OverlapPointAll(world.XY()));
}

engine::SpriteRenderer* TapPicker::GetFrontmostSpriteFromColliders(const std::vector<engine::Collider2D*>& colliders) {
    engine::SpriteRenderer* best = nullptr;
    // With sorting orders 3, 7 and 7 the second collider wins: 7 beats 3, and the strict
    // comparison keeps the third from replacing it.
    for (engine::Collider2D* collider : colliders) {
        if (!collider) continue;
        auto* renderer = collider->GetComponent<engine::SpriteRenderer>();
        if (!renderer) continue;
        // Only the order inside a layer counts; on a tie the earlier collider stays in front.
        if (!best || renderer->sortingOrder > best->sortingOrder) best = renderer;
    }
    return best;
}

EquippableItem* TapPicker::ItemAtTapPos(const engine::Camera* camera, engine::Vector3 tapPos) {
    return EquippableItem::GetEquippableItemToWhichSpriteBelongs(GetFrontmostSpriteAtTapPos(camera, tapPos));
}

}  // namespace game
