#pragma once
// The rules by which the dress-up screen dresses its doll, given its designer-set lists.
#include <vector>

#include "engine/core/Handle.h"
#include "game/wardrobe/Doll.h"
#include "game/wardrobe/EquippableItem.h"
#include "game/wardrobe/Slot.h"

namespace game {

// True when none of the item's slots is one the player may never leave empty.
bool CanUnequipItemWithoutReplacement(const EquippableItem& item,
                                      const std::vector<Slot>& slotsThatCantBeEmpty);

// Puts the item on when it is not worn (displacing whatever shares a slot with it); takes it off
// when it is worn and may go without replacement; otherwise leaves it worn. The caller refreshes
// its equipped marks afterwards.
void ToggleItemEquippedState(Doll& doll, EquippableItem& item, const std::vector<Slot>& slotsThatCantBeEmpty);

// Removal from the figure (a tap on a worn copy) is offered only for the current live copy of a
// worn item that may go without replacement. Any argument may be null.
bool CanOfferRemovalFromFigure(const Doll* doll, const EquippableItem* displayedItem,
                               const std::vector<Slot>& slotsThatCantBeEmpty);

// A starting doll's outfit: the screen-wide defaults in order, then the doll's own. Each item
// displaces those sharing a slot, so a later item wins its slots. Null entries are skipped.
void EquipDefaults(Doll& doll, const std::vector<engine::Handle<EquippableItem>>& itemsEquippedByDefault);

}  // namespace game
