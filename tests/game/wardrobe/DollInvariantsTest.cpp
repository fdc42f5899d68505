// Random sequences of wardrobe operations, checking the doll's invariants after every step.
#include <random>

#include "WardrobeScene.h"
#include "game/wardrobe/WardrobeRules.h"

using namespace engine;
using namespace game;

namespace {

class DollInvariantsTest : public wardrobe_test::WardrobeTest {};

TEST_F(DollInvariantsTest, HoldAfterEveryStepOfARandomSequence) {
    // The fixed seed repeats the same sequence on each run with the same standard library, so a
    // reported step number can be reached again.
    std::mt19937 rng(20240611);
    // Needs n of at least 1, as n - 1 would wrap around at 0; hence the check for emptiness before
    // a seen copy is drawn.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };

    // Items over a few slots so that they overlap often, with one to three slots each.
    const std::vector<Slot> slotPool = {Slot::Hair, Slot::Shirt, Slot::Trousers, Slot::Shoes, Slot::Hats};
    std::vector<EquippableItem*> items;
    SceneObject* shelf = world.CreateObject("Shelf");
    for (int i = 0; i < 14; ++i) {
        SceneObject* o = world.CreateObject("Item" + std::to_string(i), shelf);
        world.CreateObject("Part", o);
        auto* item = o->AddComponent<EquippableItem>();
        std::size_t n = 1 + pick(3);
        // The same slot can be drawn twice for one item, so lists such as Hats, Hats are tested as
        // well.
        for (std::size_t k = 0; k < n; ++k) item->neededSlots.push_back(slotPool[pick(slotPool.size())]);
        items.push_back(item);
    }
    const std::vector<Slot> cantBeEmpty = {Slot::Hair};
    // Handles become null once their object is destroyed, so old copies can be kept here and
    // offered to the doll again later.
    std::vector<Handle<EquippableItem>> everyCopySeen;
    // Counted with the shelf and all items in place but nothing worn, as the base for the leak
    // check at the end.
    const std::size_t objectsWithoutCopies = world.ObjectCount();

    for (int step = 0; step < 3000; ++step) {
        EquippableItem* item = items[pick(items.size())];
        std::string what;
        switch (pick(5)) {
            case 0:
                what = "equip";
                doll->EquipItem(item);
                break;
            case 1:
                what = "unequip";  // worn or not
                doll->UnequipItem(item);
                break;
            case 2:
                what = "toggle";
                ToggleItemEquippedState(*doll, *item, cantBeEmpty);
                break;
            case 3:
                what = "unequip a copy";  // current, stale or a template
                if (!everyCopySeen.empty() && pick(4) != 0)
                    doll->UnequipDisplayedItem(everyCopySeen[pick(everyCopySeen.size())].Get());
                else
                    doll->UnequipDisplayedItem(item);
                break;
            default:
                what = "frame";
                world.Step(0.016);
                break;
        }
        if (EquippableItem* copy = doll->DisplayedItemOf(item)) everyCopySeen.emplace_back(copy);
        std::string context = "step " + std::to_string(step) + " (" + what + ")";
        wardrobe_test::ExpectInvariants(*doll, items, context);
        // Stops at the first broken step, whose context names the operation; later steps would
        // only repeat the failure.
        if (::testing::Test::HasFailure()) break;
    }

    // Nothing taken off lingers: only the worn items' copies (two objects each) remain.
    world.Step(0.016);
    std::size_t worn = 0;
    for (EquippableItem* item : items) worn += doll->HasItemEquipped(item) ? 1 : 0;
    // With nothing worn, the two counts below would prove little.
    EXPECT_GT(worn, 0u);
    // Each copy is an item object plus its Part, so three worn items would add six objects, but
    // only three direct children of the doll.
    EXPECT_EQ(world.ObjectCount(), objectsWithoutCopies + 2 * worn);
    EXPECT_EQ(LiveChildren().size(), worn);
}

}  // namespace
