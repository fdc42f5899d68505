// Picking a worn item by tapping the figure, and the unequip popup's answers.
#include <gtest/gtest.h>

#include "DressUpScene.h"

namespace {

using dressup_test::DressUpFixture;
using dressup_test::DressUpOptions;
using engine::Vector3;

// CopyOf() reads screen->doll, so each test calls Build() before it uses these helpers.
class TapPickingTest : public DressUpFixture {
protected:
    // A collider with (or without) a sprite renderer of the given order, at the origin.
    engine::Collider2D* Collider(const std::string& name, std::optional<int> sortingOrder) {
        // No position is set because the colliders go straight to the picking function, so where
        // they lie plays no part.
        engine::SceneObject* o = world->CreateObject(name);
        // This asks whether an order was given, not whether it is nonzero: an order of 0 would
        // still get a renderer, and only nullopt leaves the collider bare.
        if (sortingOrder) o->AddComponent<engine::SpriteRenderer>()->sortingOrder = *sortingOrder;
        return o->AddComponent<engine::BoxCollider2D>();
    }
    static engine::SpriteRenderer* RendererOf(engine::Collider2D* c) {
        return c->GetComponent<engine::SpriteRenderer>();
    }
    // The live copy belongs to a worn item, so tests equip the item first. Where the pointer is
    // used at length they assert that it is not null.
    game::EquippableItem* CopyOf(int group, int index) const { return screen->doll->DisplayedItemOf(Item(group, index)); }
    // Templates stay in their groups; moving the groups away leaves only the live copies at the figure.
    void MoveTemplatesAway() { world->Find("Groups")->GetTransform().SetPosition({0, -100, 0}); }
};

TEST_F(TapPickingTest, TheFrontmostSpriteHasTheHighestSortingOrderAndTheFirstWinsATie) {
    Build();
    engine::Collider2D* five = Collider("Five", 5);
    engine::Collider2D* seven = Collider("Seven", 7);
    engine::Collider2D* otherFive = Collider("OtherFive", 5);
    engine::Collider2D* bare = Collider("Bare", std::nullopt);
    struct Case {
        const char* what;
        std::vector<engine::Collider2D*> colliders;
        engine::Collider2D* expected;
    };
    // Each pair is listed in both directions. With orders 5 and 7 the answer stays the same, so
    // list position has no say there; with 5 and 5 it flips, so position settles ties alone.
    const Case cases[] = {
        {"5 then 7", {five, seven}, seven},
        {"7 then 5", {seven, five}, seven},
        {"equal orders: the first listed", {five, otherFive}, five},
        {"equal orders the other way", {otherFive, five}, otherFive},
        {"a collider without a renderer is skipped", {bare, five}, five},
        {"only a bare collider", {bare}, nullptr},
        {"nothing", {}, nullptr},
    };
    for (const Case& c : cases) {
        // RendererOf() dereferences its argument, so the cases that expect nothing must bypass it.
        engine::SpriteRenderer* expected = c.expected ? RendererOf(c.expected) : nullptr;
        EXPECT_EQ(game::GameDressUp::GetFrontmostSpriteFromColliders(c.colliders), expected) << c.what;
    }
}

TEST_F(TapPickingTest, ATapOnOverlappingWornItemsOffersTheOneInFront) {
    Build();
    screen->ToggleItemEquippedState(Item(0, 0));
    screen->ToggleItemEquippedState(Item(1, 1));
    MoveTemplatesAway();
    game::EquippableItem* back = CopyOf(0, 0);
    game::EquippableItem* front = CopyOf(1, 1);
    ASSERT_TRUE(back && front);
    // The orders are set by hand so that the expected winner does not depend on what the scene
    // gave the two copies.
    back->GetComponent<engine::SpriteRenderer>()->sortingOrder = 5;
    front->GetComponent<engine::SpriteRenderer>()->sortingOrder = 7;
    back->GetTransform().SetPosition({4, 4, 0});
    front->GetTransform().SetPosition({4.3f, 4, 0});

    // The handler is called directly with a pixel position, so neither the touch source nor a
    // control in the way takes part. The tap lies 0.15 units from each centre, between x 4 and
    // 4.3.
    screen->HandleOnTouchDownEvent(PixelOf({4.15f, 4, 0}));  // on both

    EXPECT_EQ(screen->displayedItemToUnequip.Get(), front);
    ASSERT_TRUE(screen->popupUnequipQ->ActiveSelf());
    EXPECT_EQ(screen->imgItemToUnequip->sprite, front->GetComponent<engine::SpriteRenderer>()->sprite);
    EXPECT_EQ(screen->imgItemToUnequip->color, engine::Color::White());
}

TEST_F(TapPickingTest, OnlyTheLiveCopyOfAWornItemIsOffered) {
    Build();
    screen->ToggleItemEquippedState(Item(1, 2));
    MoveTemplatesAway();
    game::EquippableItem* copy = CopyOf(1, 2);
    ASSERT_NE(copy, nullptr);

    // The template, worn or not, is no copy.
    screen->HandleOnTouchDownEvent(PixelOf(Item(1, 2)->GetTransform().Position()));
    // The field records whatever item was hit, even a template, while the popup opens for a live
    // copy alone. A set field therefore does not mean that the popup is showing.
    EXPECT_EQ(screen->displayedItemToUnequip.Get(), Item(1, 2));
    EXPECT_FALSE(screen->popupUnequipQ->ActiveSelf());

    // A tap that hits no item also clears the field, so the template found before does not linger.
    screen->HandleOnTouchDownEvent(PixelOf({-5, -5, 0}));
    EXPECT_EQ(screen->displayedItemToUnequip.Get(), nullptr) << "nothing there";
    EXPECT_FALSE(screen->popupUnequipQ->ActiveSelf());

    screen->HandleOnTouchDownEvent(PixelOf(copy->GetTransform().Position()));
    EXPECT_EQ(screen->displayedItemToUnequip.Get(), copy);
    EXPECT_TRUE(screen->popupUnequipQ->ActiveSelf());
}

TEST_F(TapPickingTest, ACopyInASlotThatCannotBeEmptyOffersNoRemoval) {
    Build([](DressUpOptions& o) { o.slotsThatCantBeEmpty = {game::Slot::Hair}; });  // group 0
    // The tap below is aimed at the centre of the live copy, the kind of hit that opens the popup
    // in the other tests. The slot list is what differs here.
    screen->ToggleItemEquippedState(Item(0, 1));
    MoveTemplatesAway();
    screen->HandleOnTouchDownEvent(PixelOf(CopyOf(0, 1)->GetTransform().Position()));
    EXPECT_FALSE(screen->popupUnequipQ->ActiveSelf());
}

TEST_F(TapPickingTest, ThePopupsAnswerTakesTheItemOffOrKeepsIt) {
    Build();
    // Opening group 1 makes ItemButton(0) stand for item (1, 0), whose background is compared
    // before and after the removal.
    Press(GroupButton(1));
    screen->ToggleItemEquippedState(Item(1, 0));
    MoveTemplatesAway();
    // Checking the equipped look first gives the later comparison with the plain background its
    // meaning: the removal must have redrawn the button.
    ASSERT_EQ(Background(ItemButton(0)), sprites["itemEquipped"]);

    screen->HandleOnTouchDownEvent(PixelOf(CopyOf(1, 0)->GetTransform().Position()));
    // Declining closes the popup and forgets the picked item but leaves it worn.
    screen->OnUnequipItemA(false);
    EXPECT_FALSE(screen->popupUnequipQ->ActiveSelf());
    EXPECT_TRUE(Worn(1, 0));
    EXPECT_EQ(screen->displayedItemToUnequip.Get(), nullptr);

    // A second tap is needed because the first answer cleared displayedItemToUnequip, leaving
    // nothing for another answer to act on.
    screen->HandleOnTouchDownEvent(PixelOf(CopyOf(1, 0)->GetTransform().Position()));
    screen->OnUnequipItemA(true);
    EXPECT_FALSE(screen->popupUnequipQ->ActiveSelf());
    EXPECT_FALSE(Worn(1, 0));
    EXPECT_EQ(Background(ItemButton(0)), sprites["item"]);
    EXPECT_EQ(screen->displayedItemToUnequip.Get(), nullptr);
}

TEST_F(TapPickingTest, ThePressEventReachesTheScreenOnlyWhileItIsEnabled) {
    Build();
    Step();
    screen->ToggleItemEquippedState(Item(0, 0));
    MoveTemplatesAway();
    const Vector3 at = PixelOf(CopyOf(0, 0)->GetTransform().Position());
    // Began and Ended each get a frame of their own, with BeginFrame() ahead of the feed and
    // Step() after it. Lifting the finger lets the next call start a new press.
    auto press = [&] {
        engine::Input::BeginFrame();
        engine::Input::FeedTouch(0, engine::TouchPhase::Began, at.XY());
        world->Step(0.02);
        engine::Input::BeginFrame();
        engine::Input::FeedTouch(0, engine::TouchPhase::Ended, at.XY());
        world->Step(0.02);
    };
    screen->SetEnabled(false);
    press();
    EXPECT_FALSE(screen->popupUnequipQ->ActiveSelf());
    screen->SetEnabled(true);
    press();
    EXPECT_TRUE(screen->popupUnequipQ->ActiveSelf());
    // Disabling and enabling again must leave one subscription. A second listener would handle
    // each press twice.
    EXPECT_EQ(touch->OnTouchDownEvent.ListenerCount(), 1u);
}

}  // namespace
