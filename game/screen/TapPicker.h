#pragma once
// What a press on the figure hits: the frontmost sprite under the finger that has a collider,
// and the item it belongs to. Only the sorting order inside a layer counts.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/Collider2D.h"
#include "engine/scene2d/SpriteRenderer.h"

namespace game {

class EquippableItem;

class TapPicker {
public:
    // Null without a camera or when nothing with a collider and a sprite is there.
    static engine::SpriteRenderer* GetFrontmostSpriteAtTapPos(const engine::Camera* camera, engine::Vector3 tapPos);
    // On a tie the earlier collider stays in front; colliders without a sprite renderer are skipped.
    static engine::SpriteRenderer* GetFrontmostSpriteFromColliders(const std::vector<engine::Collider2D*>& colliders);
    // The item (template or live copy) the frontmost sprite belongs to, or null.
    static EquippableItem* ItemAtTapPos(const engine::Camera* camera, engine::Vector3 tapPos);
};

}  // namespace game
