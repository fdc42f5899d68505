/*
 * Gives each object a slot in a shared table and recycles the slot after the object dies. A
 * handle's index finds the slot, and its generation tells whether the slot still holds the same
 * object.
 */
#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // index 0 is the null handle
    std::vector<std::uint32_t> freeList;
    std::size_t live = 0;
};

Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

Object::Object() {
    Table& t = TheTable();
    if (!t.freeList.empty()) {
        _index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        _index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    // Taken only after the push_back above, which may move the slots and would leave an earlier
    // reference dangling.
    Slot& slot = t.slots[_index];
    slot.object = this;
    _generation = slot.generation;
    ++t.live;
}

Object::~Object() {
    Table& t = TheTable();
    Slot& slot = t.slots[_index];
    assert(slot.object == this);
    slot.object = nullptr;
    // An object in slot 5 with generation 1 leaves it at 2, so the old pair (5, 1) resolves to
    // null even when a new object takes slot 5.
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;  // 0 never names a live object
    t.freeList.push_back(_index);
    --t.live;
}

Object* Object::Resolve(std::uint32_t index, std::uint32_t generation) {
    Table& t = TheTable();
    if (index == 0 || index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() { return TheTable().live; }

}  // namespace engine
