#pragma once
// One category of items, shown as one tab of the dress-up screen. An object below the group may
// carry a camera that only marks where the main camera goes while the group is selected.
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/checked/CheckedBehaviour.h"
#include "game/wardrobe/EquippableItem.h"

namespace game {

class EquippableItemGroup : public CheckedBehaviour {
    ENGINE_CLASS(EquippableItemGroup, CheckedBehaviour)
public:
    std::shared_ptr<engine::Sprite> icon;               // picture on the group's button
    std::vector<engine::Handle<EquippableItem>> items;  // item templates, in button order
    bool anim = false;                                  // choosing the group switches to close-up

private:
    static void Reflect(engine::ClassBuilder<EquippableItemGroup>& b);
};

}  // namespace game
