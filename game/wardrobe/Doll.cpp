/*
 * Dresses a figure by keeping two tables in step: itemPrefabsForSlots tells which template
 * occupies a slot, and displayedItems links templates to the copies on show. EquipItem frees the
 * slots it needs through UnequipItem, writes the template into them, then has MakeLiveCopy build a
 * copy and records it. UnequipDisplayedItem serves callers that hold only the copy: it finds the
 * template and passes it to UnequipItem.
 */
#include "game/wardrobe/Doll.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace game {

void Doll::Reflect(engine::ClassBuilder<Doll>& b) {
    b.Field("defaultDollSpecificItems", &Doll::defaultDollSpecificItems, engine::CanBeEmpty)
        .Field("itemPrefabsForSlots", &Doll::itemPrefabsForSlots, engine::CanHaveNullElements)
        .Operation("EquipItem", &Doll::EquipItem)
        .Operation("UnequipItem", &Doll::UnequipItem)
        .Operation("UnequipDisplayedItem", &Doll::UnequipDisplayedItem)
        .Operation("EquipDefaultDollSpecificItems", &Doll::EquipDefaultDollSpecificItems);
}

void Doll::FixSlotTableSize() {
    // Growing adds empty handles; shrinking drops the entries past SLOT_COUNT. EquipItem relies on
    // this before it writes, because it checks the slot but not the table's length.
    if (itemPrefabsForSlots.size() != SLOT_COUNT) itemPrefabsForSlots.resize(SLOT_COUNT);
}

EquippableItem* Doll::ItemInSlot(Slot slot) const {
    auto i = static_cast<std::size_t>(slot);
    // The cast would turn a negative slot into a huge index, but both tests run before the table
    // is read. A slot beyond a short table counts as empty.
    return IsValidSlot(slot) && i < itemPrefabsForSlots.size() ? itemPrefabsForSlots[i].Get() : nullptr;
}

bool Doll::HasItemEquipped(const EquippableItem* item) const {
    // Empty slots hold null, so without this test a null item would count as worn.
    if (!item) return false;
    return std::any_of(itemPrefabsForSlots.begin(), itemPrefabsForSlots.end(),
                       [&](const ItemHandle& h) { return h.Get() == item; });
}

EquippableItem* Doll::DisplayedItemOf(const EquippableItem* item) const {
    if (!item) return nullptr;
    // The handle takes a non-const pointer; the item itself is only used as a key and not changed.
    ItemHandle key(const_cast<EquippableItem*>(item));
    for (const auto& [k, copy] : displayedItems)
        if (k.IsSameSlot(key)) return copy.Get();
    return nullptr;
}

bool Doll::HasDisplayedItemEquipped(const EquippableItem* displayedItem) const {
    if (!displayedItem) return false;
    return std::any_of(displayedItems.begin(), displayedItems.end(),
                       [&](const auto& entry) { return entry.second.Get() == displayedItem; });
}

// Finds the template's entry or appends an empty one. The reference points into the vector, so it
// is good only until another entry is added.
Doll::ItemHandle& Doll::DisplayedEntry(EquippableItem* item) {
    ItemHandle key(item);
    for (auto& [k, copy] : displayedItems)
        if (k.IsSameSlot(key)) return copy;
    displayedItems.emplace_back(key, nullptr);
    return displayedItems.back().second;
}

// An item that covers several of these slots is taken off at the first one. UnequipItem clears its
// other slots as well, so later passes find them empty.
void Doll::UnequipAllItemsSharingSlotWith(const EquippableItem& item) {
    for (Slot s : item.neededSlots)
        if (EquippableItem* worn = ItemInSlot(s)) UnequipItem(worn);
}

void Doll::EquipItem(EquippableItem* newItem) {
    if (!newItem || !newItem->GetSceneObject()) return;
    FixSlotTableSize();
    // If a worn item fills slots 1 and 2 and the new one needs only 2, the worn item leaves both
    // and slot 1 ends up empty. An item that is already worn takes itself off here, which is how
    // it gets a fresh copy.
    UnequipAllItemsSharingSlotWith(*newItem);
    for (Slot s : newItem->neededSlots) {
        if (IsValidSlot(s)) {
            itemPrefabsForSlots[static_cast<std::size_t>(s)] = newItem;
        } else {
            engine::Log::Error("neededSlots of " + newItem->Location() + " holds " +
                               std::to_string(static_cast<std::int32_t>(s)) +
                               ", which is not a slot; it is ignored");
        }
    }
    // Made before the entry is looked up: if waking the copy ran code that added entries, a
    // reference taken earlier would dangle.
    EquippableItem* copy = MakeLiveCopy(*newItem);
    ItemHandle& entry = DisplayedEntry(newItem);
    // Only an item without slots can still have a copy here; at most one copy per template.
    if (EquippableItem* old = entry.Get(); old && old != copy)
        old->GetSceneObject()->GetWorld().Destroy(old->GetSceneObject());
    entry = copy;
}

EquippableItem* Doll::MakeLiveCopy(EquippableItem& item) {
    engine::SceneObject& original = *item.GetSceneObject();
    const engine::Transform& placement = original.GetTransform();
    engine::World& world = GetSceneObject()->GetWorld();
    // Woken only once it hangs under the doll, at the template's world placement and scale.
    engine::SceneObject* copyObject =
        world.Instantiate(original, placement.Position(), placement.Rotation(), nullptr, false);
    // Set while the copy has no parent, when local and world scale are the same. A template scaled
    // 0.5 under a parent scaled 2 gives 1 here; under a doll scaled 2, keeping the world scale
    // then makes the local scale 0.5.
    copyObject->GetTransform().SetLocalScale(placement.LossyScale());
    copyObject->GetTransform().SetParent(&GetTransform(), true);
    world.Wake(*copyObject);

    // The copy's counterpart of `item`: the component at the same rank among its items.
    std::vector<EquippableItem*> originals = original.GetComponents<EquippableItem>();
    std::vector<EquippableItem*> copies = copyObject->GetComponents<EquippableItem>();
    auto rank =
        static_cast<std::size_t>(std::find(originals.begin(), originals.end(), &item) - originals.begin());
    // An object can carry several items: for the second of two, rank is 1 and copies[1] is
    // returned.
    return rank < copies.size() ? copies[rank] : nullptr;
}

// For an item that is not worn nothing changes, as no slot matches and there is no copy to
// destroy. An item without slots still loses its copy, because the second loop does not look at
// slots.
void Doll::UnequipItem(EquippableItem* item) {
    if (!item) return;
    // Only slots that hold this item: another item in one of them stays worn as a whole.
    for (Slot s : item->neededSlots)
        if (ItemInSlot(s) == item) itemPrefabsForSlots[static_cast<std::size_t>(s)] = nullptr;
    ItemHandle key(item);
    for (auto& [k, copy] : displayedItems) {
        if (!k.IsSameSlot(key)) continue;
        if (EquippableItem* live = copy.Get())
            live->GetSceneObject()->GetWorld().Destroy(live->GetSceneObject());
        // Emptied at once, so lookups stop returning the copy whenever the world actually frees
        // it.
        copy = nullptr;
        break;
    }
}

void Doll::UnequipDisplayedItem(EquippableItem* displayedItem) {
    // Entries of items taken off hold null, so a null argument would match one of them.
    if (!displayedItem) return;
    for (auto& [k, copy] : displayedItems) {
        if (copy.Get() != displayedItem) continue;
        if (EquippableItem* templateItem = k.Get()) {
            // UnequipItem changes values in displayedItems but adds or removes no pairs, so
            // calling it inside this loop is allowed.
            UnequipItem(templateItem);
        } else {
            // The template is gone; its copy still goes.
            displayedItem->GetSceneObject()->GetWorld().Destroy(displayedItem->GetSceneObject());
            copy = nullptr;
        }
        return;
    }
}

void Doll::EquipDefaultDollSpecificItems() {
    // Looping over a local copy stays valid even if code run while equipping changes the list.
    std::vector<ItemHandle> defaults = defaultDollSpecificItems;
    // Order counts: a later default replaces an earlier one that shares a slot. EquipItem ignores
    // null handles.
    for (const ItemHandle& h : defaults) EquipItem(h.Get());
}

}  // namespace game
