/*
 * Supplies the picture for an item's button and finds the item that a sprite renderer belongs to.
 * Without an icon of its own the item searches its object and those below for a sprite, while the
 * owner of a renderer is searched for upwards.
 */
#include "game/wardrobe/EquippableItem.h"

namespace game {

void EquippableItem::Reflect(engine::ClassBuilder<EquippableItem>& b) {
    b.Field("neededSlots", &EquippableItem::neededSlots)
        .Field("iconSprite", &EquippableItem::iconSprite, engine::CanBeNull)
        .Field("iconColor", &EquippableItem::iconColor)
        .Field("locking", &EquippableItem::locking);
}

void EquippableItem::GetIcon(std::shared_ptr<engine::Sprite>& outSprite, engine::Color& outColor) const {
    if (iconSprite) {
        outSprite = iconSprite;
        outColor = iconColor;
        return;
    }
    // Inactive parts count too: the catalogue's templates may sit in a hidden object.
    if (auto* renderer = GetSceneObject()->GetComponentInChildren<engine::SpriteRenderer>(true)) {
        outSprite = renderer->sprite;
        // The renderer's own colour is not carried over, so a sprite tinted in the scene appears
        // untinted on the button.
        outColor = engine::Color::White();
    }
}

EquippableItem* EquippableItem::GetEquippableItemToWhichSpriteBelongs(const engine::SpriteRenderer* spr) {
    if (!spr || !spr->GetSceneObject()) return nullptr;
    return spr->GetSceneObject()->GetComponentInParent<EquippableItem>();
}

}  // namespace game
