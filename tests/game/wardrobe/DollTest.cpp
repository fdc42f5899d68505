/*
 * Exercises how a doll puts items on and takes them off. The items in the scene serve as
 * templates: equipping hangs a copy under the doll, enters the template in itemPrefabsForSlots for
 * each slot it needs, and pairs template and copy in displayedItems. Taking off updates both
 * tables at once, while the copy's object is gone only after the next world step. That is why many
 * tests hold copies in handles and step the world before expecting them to be null or counting the
 * doll's children.
 */
#include <cmath>

#include "WardrobeScene.h"
#include "game/wardrobe/WardrobeRules.h"

using namespace engine;
using namespace game;
using wardrobe_test::ExpectInvariants;

namespace {

class DollTest : public wardrobe_test::WardrobeTest {};

// Compares within 1e-4 because world placements are computed through parent transforms and need
// not match to the last bit.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

// Later tests rely on these facts: the dress fills the slots of both shirt and trousers, and the
// ghost fills none.
TEST_F(DollTest, SlotsAreReadByNameFromSceneFiles) {
    EXPECT_EQ(Item("Dress")->neededSlots, (std::vector<Slot>{Slot::Shirt, Slot::Trousers}));
    EXPECT_TRUE(Item("Dress")->locking);
    EXPECT_FALSE(Item("Shirt")->locking);
    EXPECT_TRUE(Item("Ghost")->neededSlots.empty());
}

TEST_F(DollTest, LiveCopyHangsUnderTheDollAtTheTemplatesWorldPlacement) {
    EquippableItem* shirt = Item("Shirt");
    doll->EquipItem(shirt);

    EquippableItem* copy = doll->DisplayedItemOf(shirt);
    // Asserted rather than expected, since the copy is dereferenced right below.
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, shirt);
    SceneObject* copyObject = copy->GetSceneObject();
    EXPECT_EQ(copyObject->Name(), "Shirt(Clone)");
    EXPECT_EQ(copyObject->Parent(), doll->GetSceneObject());
    EXPECT_TRUE(copy->IsAwake());
    const Transform& t = shirt->GetTransform();
    // Position, rotation and scale are compared in world space, as template and copy have
    // different parents. Under a doll scaled 0.5, the copy needs a local x scale of 4 to show the
    // template's 2.
    ExpectNear(copyObject->GetTransform().Position(), t.Position(), "position");
    EXPECT_NEAR(copyObject->GetTransform().Rotation(), t.Rotation(), 1e-4);
    ExpectNear(copyObject->GetTransform().LossyScale(), t.LossyScale(), "scale");  // (2, 2, 1), doll is 0.5
    // The whole object is copied, and the template stays where it was.
    EXPECT_NE(copyObject->GetTransform().Find("Sleeve/Cuff/Button"), nullptr);
    EXPECT_EQ(shirt->GetSceneObject()->Parent(), world.Find("Tops"));
    // The slot table names the template, not the copy; only displayedItems leads to the copy.
    EXPECT_EQ(doll->ItemInSlot(Slot::Shirt), shirt);
    ExpectInvariants(*doll, AllItems(), "after one equip");
}

TEST_F(DollTest, TwoSlotItemTakesOffShirtAndTrousersAndHoldsBothSlots) {
    doll->EquipItem(Item("Shirt"));
    doll->EquipItem(Item("Trousers"));
    // Taken before the dress goes on, because afterwards the doll no longer leads to these copies.
    Handle<EquippableItem> shirtCopy = doll->DisplayedItemOf(Item("Shirt"));
    Handle<EquippableItem> trousersCopy = doll->DisplayedItemOf(Item("Trousers"));

    doll->EquipItem(Item("Dress"));

    EXPECT_EQ(doll->ItemInSlot(Slot::Shirt), Item("Dress"));
    EXPECT_EQ(doll->ItemInSlot(Slot::Trousers), Item("Dress"));
    EXPECT_FALSE(doll->HasItemEquipped(Item("Shirt")));
    EXPECT_FALSE(doll->HasItemEquipped(Item("Trousers")));
    ExpectInvariants(*doll, AllItems(), "dress over shirt and trousers");
    world.Step(0.016);
    EXPECT_EQ(shirtCopy, nullptr);
    EXPECT_EQ(trousersCopy, nullptr);
    // The dress holds two slots but is shown by a single copy.
    EXPECT_EQ(LiveChildren().size(), 1u);
}

// An item is worn in all its slots or in none: losing the shirt slot also frees the trousers slot,
// which must not keep naming the dress.
TEST_F(DollTest, OneSlotItemTakesOffTheWholeTwoSlotItem) {
    doll->EquipItem(Item("Dress"));
    doll->EquipItem(Item("Shirt"));

    EXPECT_EQ(doll->ItemInSlot(Slot::Shirt), Item("Shirt"));
    EXPECT_EQ(doll->ItemInSlot(Slot::Trousers), nullptr);
    EXPECT_FALSE(doll->HasItemEquipped(Item("Dress")));
    ExpectInvariants(*doll, AllItems(), "shirt over dress");
}

TEST_F(DollTest, UnequippingAnItemThatIsNotWornChangesNothing) {
    doll->EquipItem(Item("Hat"));
    // Unequipping the shirt must compare the item and not merely clear the slots it needs, or the
    // blouse would come off in its place.
    doll->EquipItem(Item("Blouse"));  // in the slot that Shirt needs
    // Both tables are copied by value, so the comparison below also catches a changed order or a
    // new key for an item that was never worn.
    std::vector<Doll::ItemHandle> tableBefore = doll->itemPrefabsForSlots;
    auto displayedBefore = doll->displayedItems;

    doll->UnequipItem(Item("Shirt"));
    doll->UnequipItem(Item("Trousers"));

    EXPECT_EQ(doll->itemPrefabsForSlots, tableBefore);
    EXPECT_EQ(doll->displayedItems, displayedBefore);
    EXPECT_TRUE(doll->HasItemEquipped(Item("Blouse")));
    world.Step(0.016);
    EXPECT_EQ(LiveChildren().size(), 2u);
    ExpectInvariants(*doll, AllItems(), "after unequipping items not worn");
}

// An entry in displayedItems outlives its copy: the template stays as key with a null copy. Code
// that walks the list has to expect null copies, and equipping again fills the old entry, so the
// size stays 1.
TEST_F(DollTest, UnequipKeepsTheKeyWithNullAndReequipReusesIt) {
    EquippableItem* hat = Item("Hat");
    doll->EquipItem(hat);
    Handle<EquippableItem> firstCopy = doll->DisplayedItemOf(hat);

    doll->UnequipItem(hat);

    EXPECT_FALSE(doll->HasItemEquipped(hat));
    EXPECT_FALSE(doll->HasDisplayedItemEquipped(firstCopy.Get()));
    ASSERT_EQ(doll->displayedItems.size(), 1u);
    EXPECT_EQ(doll->displayedItems[0].first, hat);
    EXPECT_EQ(doll->displayedItems[0].second, nullptr);
    world.Step(0.016);
    EXPECT_EQ(firstCopy, nullptr);
    EXPECT_TRUE(LiveChildren().empty());

    doll->EquipItem(hat);
    ASSERT_EQ(doll->displayedItems.size(), 1u);
    EXPECT_EQ(doll->displayedItems[0].first, hat);
    EXPECT_NE(doll->displayedItems[0].second, nullptr);
    EXPECT_TRUE(doll->HasDisplayedItemEquipped(doll->displayedItems[0].second.Get()));
}

// Equipping does not toggle. The worn hat's copy is replaced by a new one, and after the next step
// just the new one is left under the doll.
TEST_F(DollTest, EquippingAWornItemAgainPutsOnAFreshCopy) {
    EquippableItem* hat = Item("Hat");
    doll->EquipItem(hat);
    Handle<EquippableItem> first = doll->DisplayedItemOf(hat);
    doll->EquipItem(hat);
    Handle<EquippableItem> second = doll->DisplayedItemOf(hat);

    EXPECT_NE(first, second);
    EXPECT_FALSE(doll->HasDisplayedItemEquipped(first.Get()));
    EXPECT_TRUE(doll->HasItemEquipped(hat));
    world.Step(0.016);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(LiveChildren().size(), 1u);
}

TEST_F(DollTest, UnequipDisplayedItemTakesOffOnlyTheItemOfACurrentCopy) {
    doll->EquipItem(Item("Hat"));
    doll->EquipItem(Item("Bob"));
    // A raw pointer, unlike the handles elsewhere, so no world step may come before its last use:
    // copies that were taken off are gone after a step.
    EquippableItem* hatCopy = doll->DisplayedItemOf(Item("Hat"));

    // The argument is looked up among the copies, so passing the template finds nothing, even
    // though that item is worn.
    doll->UnequipDisplayedItem(Item("Bob"));  // a template, not a copy
    doll->UnequipDisplayedItem(nullptr);
    EXPECT_TRUE(doll->HasItemEquipped(Item("Bob")));

    doll->UnequipDisplayedItem(hatCopy);
    EXPECT_FALSE(doll->HasItemEquipped(Item("Hat")));
    EXPECT_TRUE(doll->HasItemEquipped(Item("Bob")));
    ExpectInvariants(*doll, AllItems(), "after unequipping the hat's copy");

    doll->EquipItem(Item("Hat"));
    // The hat is worn again through a newer copy, so the older one no longer stands for it and
    // must not take it off.
    doll->UnequipDisplayedItem(hatCopy);  // the old copy, already taken off
    EXPECT_TRUE(doll->HasItemEquipped(Item("Hat")));
}

TEST_F(DollTest, NullArgumentsAreIgnored) {
    doll->EquipItem(Item("Hat"));
    // Null has real look-alikes in the tables: this entry now has a null copy, and empty slots
    // hold null too. A plain search for null would find them, so null arguments must not count as
    // a match.
    doll->UnequipItem(Item("Hat"));  // leaves a key with a null copy
    doll->EquipItem(Item("Bob"));
    doll->EquipItem(nullptr);
    doll->UnequipItem(nullptr);
    doll->UnequipDisplayedItem(nullptr);
    EXPECT_FALSE(doll->HasItemEquipped(nullptr));
    EXPECT_FALSE(doll->HasDisplayedItemEquipped(nullptr));
    EXPECT_TRUE(doll->HasItemEquipped(Item("Bob")));
    ExpectInvariants(*doll, AllItems(), "after null arguments");
}

// With no slots, the ghost never appears in the slot table and is known only through
// displayedItems. The two queries therefore disagree: HasItemEquipped says no,
// HasDisplayedItemEquipped says yes for its copy.
TEST_F(DollTest, ItemWithoutSlotsShowsOneTrackedCopyButNeverCountsAsWorn) {
    EquippableItem* ghost = Item("Ghost");
    doll->EquipItem(ghost);
    Handle<EquippableItem> first = doll->DisplayedItemOf(ghost);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(doll->HasItemEquipped(ghost));
    EXPECT_TRUE(doll->HasDisplayedItemEquipped(first.Get()));

    // Not worn, so a toggle puts it on again: the earlier copy goes, only one stays.
    ToggleItemEquippedState(*doll, *ghost, {});
    Handle<EquippableItem> second = doll->DisplayedItemOf(ghost);
    EXPECT_NE(second, first);
    world.Step(0.016);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(LiveChildren(), std::vector<SceneObject*>{second->GetSceneObject()});

    // Unequipping works although the ghost does not count as worn, so UnequipItem cannot rely on
    // the slot table alone.
    doll->UnequipItem(ghost);
    world.Step(0.016);
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(LiveChildren().empty());
}

TEST_F(DollTest, DestroyingTheDollDestroysItsCopiesAndNoTemplate) {
    doll->EquipItem(Item("Dress"));
    doll->EquipItem(Item("Hat"));
    Handle<EquippableItem> dressCopy = doll->DisplayedItemOf(Item("Dress"));
    Handle<EquippableItem> hatCopy = doll->DisplayedItemOf(Item("Hat"));
    // Counted while both copies exist. The dress and the hat have no child objects, so each copy
    // accounts for one object, and with the doll itself that makes 3.
    std::size_t objectsWithCopies = world.ObjectCount();

    world.Destroy(doll->GetSceneObject());
    world.Step(0.016);

    EXPECT_EQ(dressCopy, nullptr);
    EXPECT_EQ(hatCopy, nullptr);
    EXPECT_EQ(world.ObjectCount(), objectsWithCopies - 3);  // the doll and two copies
    for (EquippableItem* item : AllItems()) EXPECT_NE(item, nullptr);
}

// What one doll wears must not leak into the template or into dolls made from it later. The first
// doll is dressed and destroyed before the second is made, and the template's own table is checked
// as well.
TEST_F(DollTest, ADollMadeFromATemplateStartsEmptyEveryTime) {
    SceneObject* dollTemplate = world.CreateDormantObject("DollTemplate", nullptr, true);
    dollTemplate->AddComponent<Doll>();

    Doll* first = world.Instantiate(*dollTemplate)->GetComponent<Doll>();
    first->EquipItem(Item("Dress"));
    world.Destroy(first->GetSceneObject());
    world.Step(0.016);

    Doll* second = world.Instantiate(*dollTemplate)->GetComponent<Doll>();
    // An undressed doll has a full-length table with a null handle for each slot, not an empty
    // table.
    EXPECT_EQ(second->itemPrefabsForSlots, std::vector<Doll::ItemHandle>(SLOT_COUNT));
    EXPECT_TRUE(second->displayedItems.empty());
    EXPECT_TRUE(second->GetTransform().Children().empty());
    EXPECT_EQ(dollTemplate->GetComponent<Doll>()->itemPrefabsForSlots,
              std::vector<Doll::ItemHandle>(SLOT_COUNT));
}

TEST_F(DollTest, DollSpecificDefaultsAreEquippedInArrayOrder) {
    doll->EquipDefaultDollSpecificItems();  // Curls, then Dress
    EXPECT_EQ(doll->ItemInSlot(Slot::Hair), Item("Curls"));
    EXPECT_EQ(doll->ItemInSlot(Slot::Shirt), Item("Dress"));
    // displayedItems lists entries in the order they were first equipped, so it shows the array
    // order directly.
    ASSERT_EQ(doll->displayedItems.size(), 2u);
    EXPECT_EQ(doll->displayedItems[0].first, Item("Curls"));
    EXPECT_EQ(doll->displayedItems[1].first, Item("Dress"));
}

TEST_F(DollTest, BadSlotDataIsReportedAndIgnoredWithoutHarm) {
    // A value that is not a slot, and a slot table of the wrong length from scene data.
    SceneObject* odd = world.CreateObject("Odd", world.Find("Tops"));
    auto* oddItem = odd->AddComponent<EquippableItem>();
    // The one valid slot stands between two bad ones, so handling must go on after the first bad
    // value and must not drop the whole item.
    oddItem->neededSlots = {static_cast<Slot>(42), Slot::Watch, static_cast<Slot>(-1)};
    // Equipping has to restore the table to SLOT_COUNT entries before it stores anything in it.
    doll->itemPrefabsForSlots.resize(3);
    // The whole list of errors is compared below, so earlier messages must be cleared first.
    log.Clear();

    doll->EquipItem(oddItem);

    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        (std::vector<std::string>{
            "neededSlots of EquippableItem on object Odd holds 42, which is not a slot; it is ignored",
            "neededSlots of EquippableItem on object Odd holds -1, which is not a slot; it is ignored"}));
    EXPECT_EQ(doll->itemPrefabsForSlots.size(), SLOT_COUNT);
    EXPECT_EQ(doll->ItemInSlot(Slot::Watch), oddItem);
    // Asking for a value that is no slot gives null instead of reading outside the table.
    EXPECT_EQ(doll->ItemInSlot(static_cast<Slot>(42)), nullptr);
    doll->UnequipItem(oddItem);
    EXPECT_FALSE(doll->HasItemEquipped(oddItem));
    world.Step(0.016);
    EXPECT_TRUE(LiveChildren().empty());
}

TEST_F(DollTest, ASceneFileNamingNoSlotGetsALoadError) {
    log.Clear();
    SceneLoadResult r = SceneFile::Build(world, R"({"objects": [{"name": "Bad", "components": [
        {"type": "EquippableItem", "fields": {"neededSlots": ["Shirt", "NUM_OF", "Sock"]}}]}]})",
                                         "bad.json", false);
    // A bad slot name is logged but does not make the load fail.
    ASSERT_TRUE(r.ok);
    // Elements count from 0, so Shirt is element 0 and NUM_OF, which names no wearable slot, is
    // element 1.
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error,
                                      "bad.json: object 'Bad', component EquippableItem, field "
                                      "'neededSlots': element 1: unknown value \"NUM_OF\""));
}

TEST_F(DollTest, GroupWithThreeMissingItemsLogsOneErrorNamingItems) {
    log.Clear();
    SceneLoadResult r = SceneFile::Build(world, R"({"objects": [{"name": "Hats", "components": [
        {"type": "EquippableItemGroup", "fields": {"items": [null, {"ref": 2}, null, null]}}],
        "children": [{"name": "Cap", "components": [{"id": 2, "type": "EquippableItem",
                                                      "fields": {"neededSlots": ["Hats"]}}]}]}]})",
                                         "groups.json", false);
    ASSERT_TRUE(r.ok);
    // The error is expected only after waking the group. Comparing the entire error list proves
    // that three null elements give one message, not three.
    world.Wake(*r.roots[0]);
    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        std::vector<std::string>{"A null element found in array items in EquippableItemGroup on object Hats. "
                                 "Make sure you set up the links to all array elemens in Inspector"});
}

}  // namespace
