/*
 * Shared ground for the wardrobe tests. Set-up registers the game classes, builds the scene text
 * into a world and wakes its roots; a test then fetches templates by name, puts them on through
 * the doll and passes both to ExpectInvariants. That check compares three views of the same
 * outfit: the slot table, the map of displayed copies and the doll's children in the scene.
 */
#pragma once
// A small catalogue and a doll, built from a scene file, plus a check of the doll's invariants.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/GameClasses.h"
#include "game/wardrobe/Doll.h"
#include "game/wardrobe/EquippableItem.h"
#include "game/wardrobe/EquippableItemGroup.h"

namespace wardrobe_test {

// The catalogue sits scaled and moved, so that copies show whether they keep the template's
// world placement. "Shirt" has a sprite object three levels below its root.
inline const char* CATALOGUE_SCENE = R"({"objects": [
  {"id": 1, "name": "Tops", "position": [10, 0, 0], "scale": [2, 2, 1],
   "components": [{"id": 2, "type": "EquippableItemGroup",
                   "fields": {"items": [{"ref": 11}, {"ref": 21}, {"ref": 31}, {"ref": 41}]}}],
   "children": [
     {"id": 10, "name": "Shirt", "position": [1, 2, 0], "rotation": 15,
      "components": [{"id": 11, "type": "EquippableItem", "fields": {"neededSlots": ["Shirt"]}}],
      "children": [{"name": "Sleeve", "children": [{"name": "Cuff", "children": [{"name": "Button"}]}]}]},
     {"id": 20, "name": "Blouse", "components": [{"id": 21, "type": "EquippableItem", "fields": {"neededSlots": ["Shirt"]}}]},
     {"id": 30, "name": "Trousers", "components": [{"id": 31, "type": "EquippableItem", "fields": {"neededSlots": ["Trousers"]}}]},
     {"id": 40, "name": "Dress", "components": [{"id": 41, "type": "EquippableItem",
                                                 "fields": {"neededSlots": ["Shirt", "Trousers"], "locking": true}}]},
     {"id": 50, "name": "Hat", "components": [{"id": 51, "type": "EquippableItem", "fields": {"neededSlots": ["Hats"]}}]},
     {"id": 60, "name": "Bob", "components": [{"id": 61, "type": "EquippableItem", "fields": {"neededSlots": ["Hair"]}}]},
     {"id": 70, "name": "Curls", "components": [{"id": 71, "type": "EquippableItem", "fields": {"neededSlots": ["Hair"]}}]},
     {"id": 80, "name": "Ghost", "components": [{"id": 81, "type": "EquippableItem", "fields": {"neededSlots": []}}]}
   ]},
  {"id": 100, "name": "Doll", "position": [-3, 1, 0], "scale": [0.5, 0.5, 1],
   "components": [{"id": 101, "type": "Doll", "fields": {"defaultDollSpecificItems": [{"ref": 71}, {"ref": 41}]}}]}
]})";

// The world holds the scene's objects, so doll and the pointers from Item are borrowed and last no
// longer than the fixture.
class WardrobeTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so tests may use doll without a
    // null check.
    void SetUp() override {
        game::RegisterGameClasses();
        engine::SceneLoadResult r = engine::SceneFile::Build(world, CATALOGUE_SCENE, "wardrobe.json", false);
        ASSERT_TRUE(r.ok) << r.error;
        // By now the whole scene is built, including items 71 and 41 in the Tops tree that the
        // Doll root refers to.
        for (engine::SceneObject* root : r.roots) world.Wake(*root);
        ASSERT_TRUE(log.Texts(engine::LogLevel::Error).empty());
        doll = world.Find("Doll")->GetComponent<game::Doll>();
        ASSERT_NE(doll, nullptr);
    }

    // Looks only below Tops, so it returns the template even while a copy hangs under the doll. An
    // unknown name gives null.
    game::EquippableItem* Item(const std::string& name) const {
        engine::Transform* t = world.Find("Tops")->GetTransform().Find(name);
        return t ? t->GetSceneObject()->GetComponent<game::EquippableItem>() : nullptr;
    }
    // The names repeat those in the scene text: an item added there escapes the invariant check
    // until it is listed here too.
    std::vector<game::EquippableItem*> AllItems() const {
        std::vector<game::EquippableItem*> out;
        for (const char* n : {"Shirt", "Blouse", "Trousers", "Dress", "Hat", "Bob", "Curls", "Ghost"})
            out.push_back(Item(n));
        return out;
    }
    // The doll's children that are not on their way out.
    std::vector<engine::SceneObject*> LiveChildren() const {
        std::vector<engine::SceneObject*> out;
        for (engine::Transform* t : doll->GetTransform().Children())
            if (!t->GetSceneObject()->IsPendingDestroy()) out.push_back(t->GetSceneObject());
        return out;
    }

    engine::World world;
    engine::LogCapture log;
    game::Doll* doll = nullptr;
};

inline bool Lists(const game::EquippableItem& item, game::Slot s) {
    return std::find(item.neededSlots.begin(), item.neededSlots.end(), s) != item.neededSlots.end();
}

// Checks the four invariants of the doll for `templates`, and that the doll's live children are
// exactly the current copies.
inline void ExpectInvariants(const game::Doll& doll, const std::vector<game::EquippableItem*>& templates,
                             const std::string& context) {
    // ASSERT guards the indexing below; on failure it returns from this helper only, and the
    // calling test goes on.
    ASSERT_EQ(doll.itemPrefabsForSlots.size(), game::SLOT_COUNT) << context;
    for (std::size_t s = 0; s < game::SLOT_COUNT; ++s) {
        if (game::EquippableItem* worn = doll.itemPrefabsForSlots[s].Get()) {
            EXPECT_TRUE(Lists(*worn, static_cast<game::Slot>(s))) << context << ": slot " << s;  // 1
        }
    }

    std::vector<game::EquippableItem*> wornItems;
    for (game::EquippableItem* t : templates) {
        bool worn = doll.HasItemEquipped(t);
        if (worn) {
            wornItems.push_back(t);
            // The reverse of the first check: a worn Dress must be found in both Shirt and
            // Trousers, not in just one.
            for (game::Slot s : t->neededSlots) {
                EXPECT_EQ(doll.ItemInSlot(s), t) << context;  // 2
            }
        }
        game::EquippableItem* copy = doll.DisplayedItemOf(t);
        if (worn) {  // 3
            ASSERT_NE(copy, nullptr) << context << ": " << t->GetSceneObject()->Name();
            EXPECT_NE(copy, t) << context;
            EXPECT_EQ(copy->GetSceneObject()->Parent(), doll.GetSceneObject()) << context;
            EXPECT_FALSE(copy->GetSceneObject()->IsPendingDestroy()) << context;
            EXPECT_EQ(copy->neededSlots, t->neededSlots) << context;
        } else if (!t->neededSlots.empty()) {
            // An item without slots, such as Ghost, is exempt: when it isn't worn, nothing is
            // demanded of its copy.
            EXPECT_EQ(copy, nullptr) << context << ": " << t->GetSceneObject()->Name();
        }
    }
    // Starting j at i + 1 visits each pair once, which is enough as a shared slot shows from
    // either side. Three worn items give the pairs 0-1, 0-2 and 1-2.
    for (std::size_t i = 0; i < wornItems.size(); ++i)  // 4
        for (std::size_t j = i + 1; j < wornItems.size(); ++j)
            for (game::Slot s : wornItems[i]->neededSlots) {
                EXPECT_FALSE(Lists(*wornItems[j], s)) << context;
            }

    std::vector<engine::SceneObject*> shown, children;
    for (const auto& [key, copy] : doll.displayedItems)
        if (copy) shown.push_back(copy->GetSceneObject());
    // A replaced copy may still be among the children until it is destroyed, so those on their way
    // out are not counted.
    for (engine::Transform* t : doll.GetTransform().Children())
        if (!t->GetSceneObject()->IsPendingDestroy()) children.push_back(t->GetSceneObject());
    // The two lists come in unrelated orders, so they are sorted by address before comparing.
    // Duplicates stay in, so a copy held under two keys makes the lists differ.
    std::sort(shown.begin(), shown.end());
    std::sort(children.begin(), children.end());
    EXPECT_EQ(shown, children) << context;
}

}  // namespace wardrobe_test
