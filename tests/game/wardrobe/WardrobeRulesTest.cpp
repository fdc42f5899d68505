/*
 * Tests the rules that decide whether an item may be taken off, what toggling an item does, and
 * how a doll gets its starting outfit. Each test starts from the fresh doll of WardrobeTest, and
 * the rules on taking off receive the slots that must stay filled as an argument. The doll's slots
 * and live copies then show the outcome.
 */
#include "WardrobeScene.h"
#include "game/wardrobe/WardrobeRules.h"

using namespace engine;
using namespace game;

namespace {

class WardrobeRulesTest : public wardrobe_test::WardrobeTest {};

TEST_F(WardrobeRulesTest, AnItemCanGoWithoutReplacementWhenNoneOfItsSlotsMustStayFilled) {
    struct Case {
        const char* item;
        std::vector<Slot> cantBeEmpty;
        bool expected;
    };
    const Case cases[] = {
        {"Shirt", {}, true},
        {"Shirt", {Slot::Hair, Slot::Trousers}, true},
        {"Shirt", {Slot::Shirt}, false},
        {"Dress", {Slot::Trousers}, false},  // one slot of several is enough
        {"Dress", {Slot::Hats, Slot::Shoes}, true},
        {"Ghost", {Slot::Shirt}, true},  // no slots at all
    };
    // No doll is passed: the answer comes from the item's neededSlots and the list alone. Dress
    // needs Shirt and Trousers, so a list with Trousers blocks it.
    for (const Case& c : cases)
        EXPECT_EQ(CanUnequipItemWithoutReplacement(*Item(c.item), c.cantBeEmpty), c.expected) << c.item;
}

TEST_F(WardrobeRulesTest, ToggleWearsRemovesOrKeepsAsTheSlotsAllow) {
    const std::vector<Slot> hairStays = {Slot::Hair};

    ToggleItemEquippedState(*doll, *Item("Hat"), hairStays);
    EXPECT_TRUE(doll->HasItemEquipped(Item("Hat")));
    // Hats is not in the list, so the second toggle takes the hat off.
    ToggleItemEquippedState(*doll, *Item("Hat"), hairStays);
    EXPECT_FALSE(doll->HasItemEquipped(Item("Hat")));

    ToggleItemEquippedState(*doll, *Item("Bob"), hairStays);
    // Kept before the second toggle, so that the pointer shows whether Bob was left alone or taken
    // off and worn again.
    EquippableItem* bobCopy = doll->DisplayedItemOf(Item("Bob"));
    ToggleItemEquippedState(*doll, *Item("Bob"), hairStays);
    EXPECT_TRUE(doll->HasItemEquipped(Item("Bob")));
    EXPECT_EQ(doll->DisplayedItemOf(Item("Bob")), bobCopy);  // not even a fresh copy

    // It can still be replaced by another item of the slot.
    ToggleItemEquippedState(*doll, *Item("Curls"), hairStays);
    EXPECT_EQ(doll->ItemInSlot(Slot::Hair), Item("Curls"));
    wardrobe_test::ExpectInvariants(*doll, AllItems(), "after toggles");
}

TEST_F(WardrobeRulesTest, DefaultsApplyScreenWideThenDollSpecificEachOverridingEarlierOnes) {
    // Screen-wide: Bob, Shirt, Hat, Blouse (overrides Shirt). Doll-specific: Curls (overrides
    // Bob), Dress (overrides Blouse and takes Trousers).
    std::vector<Handle<EquippableItem>> screenWide = {Item("Bob"), Item("Shirt"), nullptr, Item("Hat"),
                                                      Item("Blouse")};
    // The null entry must be passed over. The doll's own list in the scene, Curls then Dress,
    // follows the screen-wide one, so the Hair slot goes from Bob to Curls and the Shirt slot from
    // Shirt to Blouse to Dress.
    EquipDefaults(*doll, screenWide);

    EXPECT_EQ(doll->ItemInSlot(Slot::Hair), Item("Curls"));
    EXPECT_EQ(doll->ItemInSlot(Slot::Shirt), Item("Dress"));
    EXPECT_EQ(doll->ItemInSlot(Slot::Trousers), Item("Dress"));
    EXPECT_EQ(doll->ItemInSlot(Slot::Hats), Item("Hat"));
    for (const char* gone : {"Bob", "Shirt", "Blouse"})
        EXPECT_FALSE(doll->HasItemEquipped(Item(gone))) << gone;
    wardrobe_test::ExpectInvariants(*doll, AllItems(), "after defaults");
    // After a frame three copies remain for four filled slots, because Dress is one copy in two
    // slots.
    world.Step(0.016);
    EXPECT_EQ(LiveChildren().size(), 3u);
}

TEST_F(WardrobeRulesTest, RemovalFromTheFigureIsOfferedOnlyForCurrentCopiesThatMayGo) {
    const std::vector<Slot> hairStays = {Slot::Hair};
    doll->EquipItem(Item("Hat"));
    doll->EquipItem(Item("Bob"));
    doll->EquipItem(Item("Shirt"));
    EquippableItem* hatCopy = doll->DisplayedItemOf(Item("Hat"));
    EquippableItem* bobCopy = doll->DisplayedItemOf(Item("Bob"));
    EquippableItem* oldShirtCopy = doll->DisplayedItemOf(Item("Shirt"));
    doll->EquipItem(Item("Shirt"));  // a fresh copy; the old one is stale

    struct Case {
        const char* what;
        const Doll* doll;
        const EquippableItem* tapped;
        bool expected;
    };
    // The hat copy appears twice, with and without the doll, so the last row fails for the missing
    // doll alone.
    const Case cases[] = {
        {"current copy of a removable item", doll, hatCopy, true},
        {"current copy in a slot that can't be empty", doll, bobCopy, false},
        {"the template itself", doll, Item("Hat"), false},
        {"a copy that is no longer current", doll, oldShirtCopy, false},
        {"nothing tapped", doll, nullptr, false},
        {"no doll", nullptr, hatCopy, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanOfferRemovalFromFigure(c.doll, c.tapped, hairStays), c.expected) << c.what;
}

}  // namespace
