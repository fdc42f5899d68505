/*
 * Decides when worn items may come off and applies that to the doll; nothing is kept here between
 * calls.
 */
#include "game/wardrobe/WardrobeRules.h"

#include <algorithm>

namespace game {

bool CanUnequipItemWithoutReplacement(const EquippableItem& item,
                                      const std::vector<Slot>& slotsThatCantBeEmpty) {
    // One protected slot is enough to refuse: an item needing Shirt and Jacket stays on when the
    // list holds Shirt. An item with no needed slots may come off whatever the list holds.
    return std::none_of(item.neededSlots.begin(), item.neededSlots.end(), [&](Slot s) {
        return std::find(slotsThatCantBeEmpty.begin(), slotsThatCantBeEmpty.end(), s) !=
               slotsThatCantBeEmpty.end();
    });
}

void ToggleItemEquippedState(Doll& doll, EquippableItem& item,
                             const std::vector<Slot>& slotsThatCantBeEmpty) {
    if (!doll.HasItemEquipped(&item)) {
        doll.EquipItem(&item);
    } else if (CanUnequipItemWithoutReplacement(item, slotsThatCantBeEmpty)) {
        doll.UnequipItem(&item);
    }
}

bool CanOfferRemovalFromFigure(const Doll* doll, const EquippableItem* displayedItem,
                               const std::vector<Slot>& slotsThatCantBeEmpty) {
    // The null tests come first, since both pointers are used after them.
    return doll && displayedItem && doll->HasDisplayedItemEquipped(displayedItem) &&
           CanUnequipItemWithoutReplacement(*displayedItem, slotsThatCantBeEmpty);
}

void EquipDefaults(Doll& doll, const std::vector<engine::Handle<EquippableItem>>& itemsEquippedByDefault) {
    // The loop walks a copy, so changes to the caller's list while items go on cannot upset it.
    std::vector<engine::Handle<EquippableItem>> defaults = itemsEquippedByDefault;
    for (const auto& h : defaults) doll.EquipItem(h.Get());
    doll.EquipDefaultDollSpecificItems();
}

}  // namespace game
