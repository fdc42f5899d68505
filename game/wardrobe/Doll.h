#pragma once
// The dressable figure: what is worn in every slot, and a live copy of every worn item.
//
// Kept by every operation (for items that list at least one slot):
//   1. a non-null itemPrefabsForSlots[s] is an item whose neededSlots contains s;
//   2. an item is worn exactly when it stands in some entry of the slot table, and then it
//      stands in all the entries of its neededSlots;
//   3. a worn item's entry in displayedItems is its one live copy;
//   4. no two worn items share a slot.
// The doll owns the live copies: they are children of its object and are destroyed when their
// item is taken off or with the doll. Templates are never destroyed here.
#include <utility>
#include <vector>

#include "game/checked/CheckedBehaviour.h"
#include "game/wardrobe/EquippableItem.h"
#include "game/wardrobe/Slot.h"

namespace game {

class Doll : public CheckedBehaviour {
    ENGINE_CLASS(Doll, CheckedBehaviour)
public:
    using ItemHandle = engine::Handle<EquippableItem>;

    // Templates this doll puts on when it starts, after the screen-wide defaults.
    std::vector<ItemHandle> defaultDollSpecificItems;
    // The template worn in each slot (indexed by Slot), null when the slot is empty.
    std::vector<ItemHandle> itemPrefabsForSlots = std::vector<ItemHandle>(SLOT_COUNT);
    // Template → its live copy, in the order the templates were first worn. The key stays once
    // the item is taken off; the value is then null.
    std::vector<std::pair<ItemHandle, ItemHandle>> displayedItems;

    bool HasItemEquipped(const EquippableItem* item) const;
    // Takes off every worn item that shares a slot with `newItem`, then wears `newItem` with a
    // fresh live copy (also when it was worn already).
    void EquipItem(EquippableItem* newItem);
    void UnequipItem(EquippableItem* item);
    // Takes off the item whose current live copy is `displayedItem`; nothing when there is none.
    void UnequipDisplayedItem(EquippableItem* displayedItem);
    bool HasDisplayedItemEquipped(const EquippableItem* displayedItem) const;
    void EquipDefaultDollSpecificItems();

    // The template worn in `slot`, null when the slot is empty.
    EquippableItem* ItemInSlot(Slot slot) const;
    // The current live copy of a template, null when it is not shown.
    EquippableItem* DisplayedItemOf(const EquippableItem* item) const;

private:
    static void Reflect(engine::ClassBuilder<Doll>& b);

    void UnequipAllItemsSharingSlotWith(const EquippableItem& item);
    EquippableItem* MakeLiveCopy(EquippableItem& item);
    ItemHandle& DisplayedEntry(EquippableItem* item);
    // Scene data may give the table another length; the operations always see SLOT_COUNT entries.
    void FixSlotTableSize();
};

}  // namespace game
