// The dress-up screen's buttons, doll, outfit operations, start-up ads and list arrows.
#include <gtest/gtest.h>

#include <deque>

#include "DressUpScene.h"
#include "engine/input/Input.h"
#include "game/screen/QuitConfirm.h"
#include "shell/config/StoreRules.h"
#include "shell/gate/ParentalGate.h"
#include "shell/config/BuildSettings.h"
#include "shell/config/TargetStore.h"
#include "shell/config/WebLinks.h"

namespace {

using dressup_test::DressUpFixture;
using dressup_test::DressUpOptions;
using engine::Vector2;
using engine::Vector3;

// The store's rules for the length of a test; the shipped ones again afterwards.
struct StoreRulesForTest {
    // The rules hold from here to the end of the scope. Declare the object before Build, because
    // the screen settles which buttons to show during the wake-up.
    explicit StoreRulesForTest(shell::MobileStoreConfig rules) { shell::StoreRules::SetForTests(std::move(rules)); }
    // Runs on the early return of a failed ASSERT as well, so these rules don't reach the next
    // test.
    ~StoreRulesForTest() { shell::StoreRules::SetForTests(std::nullopt); }
    // A copy would put the shipped rules back when it died, while the first object's scope still
    // counts on its own.
    StoreRulesForTest(const StoreRulesForTest&) = delete;
    StoreRulesForTest& operator=(const StoreRulesForTest&) = delete;
};

// Sets the two rules these tests vary and leaves the rest at the struct's defaults.
shell::MobileStoreConfig Rules(bool interstitialAtStart, bool quitButton) {
    shell::MobileStoreConfig rules;
    rules.Store_interstitialAtStart = interstitialAtStart;
    rules.Store_hasQuitButton = quitButton;
    return rules;
}

class GameDressUpTest : public DressUpFixture {
protected:
    // Adds z 0 to the 2D position so that it compares with a Vector3: the third button of a list
    // is at (300, 0, 0).
    Vector3 LocalPos(engine::SceneObject* o) const {
        return Vector3(o->GetComponent<engine::RectTransform>()->LocalPosition(), 0);
    }
    // Find gives nothing for a hidden object, as the doll panel checks show, and the result is
    // used unchecked, so the named panel must be active.
    Vector2 PanelSize(const char* name) const {
        return world->Find(name)->GetComponent<engine::RectTransform>()->Size();
    }
    int ChildCount(const char* name) const { return world->Find(name)->GetTransform().ChildCount(); }
};

// The default options give a fixed doll, so the game is already under way when Build returns,
// before any frame has been stepped.
TEST_F(GameDressUpTest, BuildsWithoutErrorsAndStartsWithTheFixedDollOnGroupZero) {
    Build();
    // The streamed text is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
    ASSERT_NE(screen->doll.Get(), nullptr);
    EXPECT_NE(screen->doll.Get(), dollTemplateComponent);
    EXPECT_EQ(screen->selectedItemGroupIndex, 0);
    EXPECT_EQ(screen->touchScreen.Get(), touch) << "linked from the same object";
    // The distance between the two template buttons, which stand at 0 and 150.
    EXPECT_EQ(screen->itemsButtonsStep, Vector3(STEP_X, 0, 0));
    EXPECT_EQ(screen->defaultCameraPos, Vector3(0, 0, -10));
    EXPECT_EQ(screen->defaultCameraOrthoSize, 8);
    EXPECT_FALSE(world->Find("PanelDollSelection")) << "hidden: the game starts with its one doll";
}

// Three counts around the two templates: none hides both, one hides the second, and five needs
// three copies.
TEST_F(GameDressUpTest, GroupButtonsForNoneOneAndFiveGroups) {
    struct Case {
        int groups;
        bool template0Shown, template1Shown;
    };
    const Case cases[] = {{0, false, false}, {1, true, false}, {5, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("groups: " + std::to_string(c.groups));
        Fresh();
        Build([&](DressUpOptions& o) { o.itemsPerGroup = std::vector<int>(static_cast<std::size_t>(c.groups), 2); });

        engine::SceneObject* t0 = screen->btnItemGroup0.Get();
        engine::SceneObject* t1 = screen->btnItemGroup1.Get();
        ASSERT_TRUE(t0 && t1);
        EXPECT_EQ(t0->ActiveSelf(), c.template0Shown);
        EXPECT_EQ(t1->ActiveSelf(), c.template1Shown);
        ASSERT_EQ(screen->btnItemGroups.size(), static_cast<std::size_t>(c.groups));
        // The templates stay in the panel even when hidden, so there are never fewer than 2
        // children: five groups give 2 templates and 3 copies.
        EXPECT_EQ(ChildCount("PanelItemGroups"), std::max(2, c.groups)) << "copies only from the third group on";
        // The count times the step (150, 0), so the panel is 0, 150 and 750 wide in the three
        // cases and 0 high.
        EXPECT_EQ(PanelSize("PanelItemGroups"), Vector2(STEP_X * static_cast<float>(c.groups), 0));
        // With no group to select, the index is -1.
        EXPECT_EQ(screen->selectedItemGroupIndex, c.groups > 0 ? 0 : -1);
        for (int i = 0; i < c.groups; ++i) {
            engine::SceneObject* b = GroupButton(i);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->Name(), "BtnItemGroup" + std::to_string(i));
            EXPECT_EQ(LocalPos(b), Vector3(STEP_X * static_cast<float>(i), 0, 0));
            // Child 0 is the Icon made in Build; the group's sprite goes there, while the button's
            // background shows the selection.
            EXPECT_EQ(b->GetTransform().GetChild(0)->GetSceneObject()->GetComponent<engine::UiImage>()->sprite,
                      groupIcons[static_cast<std::size_t>(i)]);
            EXPECT_EQ(Background(b), i == 0 ? sprites["groupSelected"] : sprites["group"]);
        }
        if (c.groups == 0) {
            EXPECT_TRUE(screen->itemsInSelectedGroup.empty());
        }
    }
}

// Buttons 2 and 3 are copies. If a copied binding still named its template, pressing button 3
// would select the template's group.
TEST_F(GameDressUpTest, CopiedGroupButtonsReportThemselves) {
    Build([](DressUpOptions& o) { o.itemsPerGroup = {1, 1, 1, 1}; });
    Press(GroupButton(3));
    EXPECT_EQ(screen->selectedItemGroupIndex, 3);
    // The fallback -5 is no group's index, so a key that was never written fails the check.
    EXPECT_EQ(engine::Preferences::GetInt("group_index", -5), 3);
    EXPECT_EQ(Background(GroupButton(3)), sprites["groupSelected"]);
    EXPECT_EQ(Background(GroupButton(0)), sprites["group"]);
}

// Goes through groups of 2, 4, 1 and 5 items, so the button list grows to 4, stays at 4 with three
// hidden, then grows to 5.
TEST_F(GameDressUpTest, ItemButtonsAreMadeOnlyWhenMissingAndReusedOtherwise) {
    Build([](DressUpOptions& o) { o.itemsPerGroup = {2, 4, 1, 5}; o.lockedItems = {{1, 2}}; });
    ASSERT_EQ(screen->btnItems.size(), 2u);

    Press(GroupButton(1));
    ASSERT_EQ(screen->btnItems.size(), 4u);
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(ItemButton(i)->Name(), "BtnItem" + std::to_string(i));
        EXPECT_EQ(Badge(i)->Name(), "Lock" + std::to_string(i));
        EXPECT_EQ(LocalPos(ItemButton(i)), Vector3(STEP_X * static_cast<float>(i), 0, 0));
    }
    EXPECT_EQ(Badge(0)->Name(), "LockTop") << "the templates' badges keep their designers' names";
    EXPECT_EQ(Badge(1)->Name(), "LockSecond");
    EXPECT_EQ(PanelSize("PanelItems"), Vector2(4 * STEP_X, 0));
    // Only item 2 of this group was locked in the options, so only its badge shows.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Badge(i)->ActiveSelf(), i == 2) << i;
    // Icons: the item's own sprite in opaque white when it has no icon sprite.
    auto* icon = ItemButton(3)->GetTransform().GetChild(0)->GetSceneObject()->GetComponent<engine::UiImage>();
    EXPECT_EQ(icon->sprite, Item(1, 3)->GetSceneObject()->GetComponent<engine::SpriteRenderer>()->sprite);
    EXPECT_EQ(icon->color, engine::Color::White());

    // Held to prove later that the same object is shown again, and not a new one under the same
    // name.
    engine::SceneObject* third = ItemButton(2);
    Press(GroupButton(2));
    ASSERT_EQ(screen->btnItems.size(), 4u) << "buttons are never destroyed";
    EXPECT_TRUE(ItemButton(0)->ActiveSelf());
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(ItemButton(i)->ActiveSelf()) << "surplus button " << i;

    Press(GroupButton(3));
    ASSERT_EQ(screen->btnItems.size(), 5u) << "only the fifth is new";
    EXPECT_EQ(ItemButton(2), third);
    EXPECT_EQ(ItemButton(4)->Name(), "BtnItem4");
    EXPECT_EQ(Badge(4)->Name(), "Lock4");
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(ItemButton(i)->ActiveSelf()) << i;

    // A copy's click binding names the copy.
    Press(ItemButton(4));
    // Button 4 was made for the fifth item of group 3; its press must dress that item and not the
    // one of the button it was copied from.
    EXPECT_TRUE(Worn(3, 4));
    EXPECT_EQ(Background(ItemButton(4)), sprites["itemEquipped"]);
    EXPECT_EQ(Background(ItemButton(3)), sprites["item"]);
}

// Pressing a worn item takes it off, unless its slot is listed as one that can't be empty. The two
// groups differ in that alone, so the second press leaves item 0 worn in group 0 and takes it off
// in group 1.
TEST_F(GameDressUpTest, AWornItemWhoseSlotCannotBeEmptyStaysWorn) {
    Build([](DressUpOptions& o) { o.itemsPerGroup = {2, 2}; o.slotsThatCantBeEmpty = {game::Slot::Hair}; });  // group 0 takes Hair
    struct Case {
        int group;
        bool wornAfterSecondPress;
    };
    // Both cases run on one screen without Fresh: the groups use different slots, so the first
    // does not disturb the second.
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE("group " + std::to_string(c.group));
        Press(GroupButton(c.group));
        Press(ItemButton(0));
        ASSERT_TRUE(Worn(c.group, 0));
        Press(ItemButton(0));
        EXPECT_EQ(Worn(c.group, 0), c.wornAfterSecondPress);
        EXPECT_EQ(Background(ItemButton(0)), c.wornAfterSecondPress ? sprites["itemEquipped"] : sprites["item"]);
    }
    // The fixed slot can still change hands.
    Press(GroupButton(0));
    // Item 0 of group 0 is still worn from the loop. Item 1 replaces it and the slot ends up
    // filled, which the rule allows.
    Press(ItemButton(1));
    EXPECT_TRUE(Worn(0, 1));
    EXPECT_FALSE(Worn(0, 0));
    EXPECT_EQ(Background(ItemButton(0)), sprites["item"]);
}

// With the selector on there is no doll after Build, so the default items can go on only when
// StartGameWithDoll makes one.
TEST_F(GameDressUpTest, DefaultItemsAreWornWhenTheDollStarts) {
    Build([](DressUpOptions& o) { o.itemsPerGroup = {2, 2}; o.defaultItems = {{0, 1}, {1, 0}}; o.dollSelector = true; });
    EXPECT_EQ(screen->doll.Get(), nullptr);
    EXPECT_TRUE(world->Find("PanelDollSelection")) << "shown: no doll is given";

    screen->StartGameWithDoll(dollTemplateComponent);
    EXPECT_FALSE(world->Find("PanelDollSelection"));
    ASSERT_NE(screen->doll.Get(), nullptr);
    EXPECT_TRUE(Worn(0, 1));
    EXPECT_TRUE(Worn(1, 0));
    // Group 0 is selected, so the buttons show its items: item 1 is a default and item 0 is not.
    // The default item of group 1 has no button on show.
    EXPECT_EQ(Background(ItemButton(1)), sprites["itemEquipped"]);
    EXPECT_EQ(Background(ItemButton(0)), sprites["item"]);
}

// Answers the random draws from a list and records the ranges asked for.
struct ScriptedRandom {
    // Must hold at least as many answers as the code draws, since front() on an empty deque is
    // undefined behaviour.
    std::deque<int> answers;
    std::vector<std::pair<int, int>> ranges;
    // The upper bound is excluded: (0, 4) asks for 0 to 3. The answer is not checked against the
    // range, so the test compares the recorded ranges afterwards.
    int operator()(int minInclusive, int maxExclusive) {
        ranges.emplace_back(minInclusive, maxExclusive);
        int a = answers.front();
        answers.pop_front();
        return a;
    }
};

// The draws come in pairs: first a position in the list of groups still to visit, then an item of
// the group found there. The last of the five groups is not in the list, which therefore starts
// with four entries.
TEST_F(GameDressUpTest, RandomOutfitVisitsEveryGroupButTheLastOnceAndNeverTogglesLockedItems) {
    Build([](DressUpOptions& o) { o.itemsPerGroup = {3, 3, 3, 3, 3}; o.lockedItems = {{2, 1}}; });
    // Shared, because the lambda is handed over to the screen while the test still has to read the
    // ranges it recorded.
    auto random = std::make_shared<ScriptedRandom>();
    // Work list [0 1 2 3]: position 2 is group 2 (its item 1 is locked), then group 0 item 2,
    // then from [1 3] position 1 is group 3 item 0, then group 1 item 1.
    random->answers = {2, 1, 0, 2, 1, 0, 0, 1};
    screen->SetRandomRange([random](int a, int b) { return (*random)(a, b); });

    screen->BtnRandomItems();

    // The first range of each pair shrinks as groups leave the list, from (0, 4) down to (0, 1);
    // the second stays (0, 3) because each group has three items. Four groups make eight draws, as
    // many as there are answers.
    const std::vector<std::pair<int, int>> expectedRanges = {{0, 4}, {0, 3}, {0, 3}, {0, 3},
                                                             {0, 2}, {0, 3}, {0, 1}, {0, 3}};
    EXPECT_EQ(random->ranges, expectedRanges);
    EXPECT_TRUE(Worn(0, 2));
    EXPECT_TRUE(Worn(1, 1));
    EXPECT_TRUE(Worn(3, 0));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Worn(2, i)) << "the locked draw gives group 2 nothing";
        EXPECT_FALSE(Worn(4, i)) << "the last group is never visited";
    }
    EXPECT_TRUE(screen->DressedGroups.empty());
    EXPECT_EQ(screen->selectedItemGroupIndex, 1) << "the group visited last";
    // Unlike a press on a group button, the random visit to a group does not store its index.
    EXPECT_FALSE(engine::Preferences::HasKey("group_index"));
    EXPECT_EQ(Background(ItemButton(1)), sprites["itemEquipped"]);
}

// The last group is left out of the draw, so a single group leaves an empty work list just as none
// does, and no number may be drawn.
TEST_F(GameDressUpTest, RandomOutfitWithOneGroupOrNoneDoesNothing) {
    for (int groups : {0, 1}) {
        Fresh();
        Build([&](DressUpOptions& o) { o.itemsPerGroup = std::vector<int>(static_cast<std::size_t>(groups), 2); });
        bool drew = false;
        // The comma operator notes the draw and then answers 0.
        screen->SetRandomRange([&drew](int, int) { return drew = true, 0; });
        screen->BtnRandomItems();
        EXPECT_FALSE(drew) << groups;
        EXPECT_TRUE(screen->DressedGroups.empty()) << groups;
    }
}

// First changes each thing a reset should undo, then checks them one by one after a single call.
TEST_F(GameDressUpTest, ResetGivesAFreshDollAndForgetsTheLastGroup) {
    Build([](DressUpOptions& o) { o.itemsPerGroup = {2, 2, 2}; });
    Press(GroupButton(2));
    Press(ItemButton(0));
    // Confirms that the key exists, so its absence after the reset means something.
    ASSERT_EQ(engine::Preferences::GetInt("group_index"), 2);
    screen->popupUnequipQ->SetActive(true);
    screen->popupScreenshot->SetActive(true);
    tint->panel_sliders->SetActive(true);
    screen->GetSceneObject()->GetComponent<engine::Animator>()->SetBool("camSize", true);
    screen->btn_portret->GetComponent<engine::Animator>()->SetBool("portret", true);
    game::Doll* before = screen->doll.Get();
    // Only the difference is compared, so the check does not depend on what was asked for before
    // the reset.
    const int interstitials = ads.interstitialCalls;

    screen->OnBtnResetPressed();

    EXPECT_FALSE(engine::Preferences::HasKey("group_index"));
    ASSERT_NE(screen->doll.Get(), nullptr);
    EXPECT_NE(screen->doll.Get(), before);
    // The old doll is only marked for destruction and no frame has run since, so the pointer can
    // still be read here.
    EXPECT_TRUE(before->GetSceneObject()->IsPendingDestroy());
    EXPECT_FALSE(Worn(2, 0));
    EXPECT_EQ(ads.interstitialCalls, interstitials + 1);
    EXPECT_FALSE(screen->popupUnequipQ->ActiveSelf());
    EXPECT_FALSE(screen->popupScreenshot->ActiveSelf());
    EXPECT_FALSE(tint->panel_sliders->ActiveSelf());
    EXPECT_FALSE(screen->GetSceneObject()->GetComponent<engine::Animator>()->GetBool("camSize"));
    EXPECT_FALSE(screen->btn_portret->GetComponent<engine::Animator>()->GetBool("portret"));

    // With "group_index" gone an item press compares the group count (3) with 0 + 1.
    blur->blur = true;
    Press(ItemButton(0));
    EXPECT_TRUE(blur->blur);
    // This stores index 2, and 3 == 2 + 1 holds, so the next item press clears the blur.
    Press(GroupButton(2));
    Press(ItemButton(0));
    EXPECT_FALSE(blur->blur) << "the last group was chosen last";
}

// A new game selects group 0; its highlighted button must be in view, whichever way the game
// starts over and however far, or fast, the strip was scrolled.
TEST_F(GameDressUpTest, ANewGameBringsTheGroupStripBackToGroupZero) {
    struct Case {
        const char* what;
        bool dollSelector;
        // 0 is the left end and 1 the right. With 800 units to scroll, 0.6 stands 480 units in.
        float scrolledTo;
        // A velocity that outlived the reset would carry the strip away from group 0 again in the
        // next frame.
        Vector2 fling;
    };
    const Case cases[] = {
        {"reset with the one doll, strip at its end", false, 1, {0, 0}},
        {"reset with the one doll, strip flung", false, 0.6f, {-800, 0}},
        {"reset to the doll selection, then a doll", true, 1, {-800, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Build([&](DressUpOptions& o) {
            o.itemsPerGroup = {2, 2, 2, 2, 2, 2, 2, 2};  // 1200 wide in a 400 view
            o.dollSelector = c.dollSelector;
        });
        if (c.dollSelector) screen->StartGameWithDoll(dollTemplateComponent);
        engine::ScrollRect* strip = screen->scrollRectItemGroups.Get();
        ASSERT_NE(strip, nullptr);
        // Selects the group at the far end, so button 0 loses its highlight and the reset has to
        // bring it back.
        Press(GroupButton(7));
        strip->SetHorizontalNormalizedPosition(c.scrolledTo);
        strip->SetVelocity(c.fling);
        // A short frame lets the strip move under the fling before the reset arrives.
        Step(0.02);

        screen->OnBtnResetPressed();
        // With the selector, a reset leads back to the choice of doll, and a new game begins only
        // once one is given.
        if (c.dollSelector) screen->StartGameWithDoll(dollTemplateComponent);
        // Gives any velocity left over the chance to show in the position checked below.
        Step(0.02);

        EXPECT_EQ(screen->selectedItemGroupIndex, 0);
        EXPECT_EQ(Background(GroupButton(0)), sprites["groupSelected"]);
        EXPECT_NEAR(strip->HorizontalNormalizedPosition(), 0, 1e-4);
        EXPECT_EQ(strip->Velocity(), Vector2(0, 0));
    }
}

// No group button was pressed, so "group_index" is missing and counts as 0, which here is already
// the last group.
TEST_F(GameDressUpTest, AnItemPressUnblursWhenTheOnlyGroupIsTheDefault) {
    Build([](DressUpOptions& o) { o.itemsPerGroup = {2}; });
    blur->blur = true;
    Press(ItemButton(0));
    EXPECT_FALSE(blur->blur) << "one group: 1 == 0 + 1";
}

// SetUp cleared the preferences, so "FirstLaunch" is missing and this is the first start. The key
// is written only once loading is complete, and its presence marks later starts.
TEST_F(GameDressUpTest, TheFirstStartShowsNoInterstitial) {
    // Undoes SetUp's default, so the screen wakes while loading is still under way.
    game::Loading::loadReady = false;
    Build();
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(ads.interstitialCalls, 0);
    EXPECT_FALSE(engine::Preferences::HasKey("FirstLaunch"));
    game::Loading::loadReady = true;
    Step();
    EXPECT_EQ(ads.interstitialCalls, 0);
    EXPECT_EQ(engine::Preferences::GetInt("FirstLaunch"), 1);
}

// The store must allow the start ad here, as the shipped rules don't, and the key stored before
// Build makes this a later start.
TEST_F(GameDressUpTest, LaterStartsShowOneInterstitialOnceLoadingIsComplete) {
    StoreRulesForTest store(Rules(true, true));
    engine::Preferences::SetInt("FirstLaunch", 1);
    game::Loading::loadReady = false;
    Build();
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(ads.interstitialCalls, 0) << "waits for the loading screen";
    game::Loading::loadReady = true;
    // One frame is enough for the waiting screen to notice that loading is complete and ask for
    // the ad.
    Step();
    EXPECT_EQ(ads.interstitialCalls, 1);
    // Further frames must not ask again: one start makes one request.
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(ads.interstitialCalls, 1);
}

// Both wait a frame after the wake-up, so that they reach an ads service that has started.
TEST_F(GameDressUpTest, WithLoadingCompleteTheInterstitialAndTheBannerAreAskedForAFrameAfterWakeUp) {
    // SetUp leaves loading complete, so the one-frame delay is the only wait left to see.
    StoreRulesForTest store(Rules(true, true));
    engine::Preferences::SetInt("FirstLaunch", 1);
    Build();
    EXPECT_EQ(ads.interstitialCalls, 0);
    EXPECT_EQ(ads.showBannersCalls, 0);
    Step();
    EXPECT_EQ(ads.interstitialCalls, 1);
    EXPECT_EQ(ads.showBannersCalls, 1);
    Step();
    EXPECT_EQ(ads.interstitialCalls, 1);
}

// An arrow adds 500 to the velocity in its direction. If the list stands at its very end it is
// first moved in by 0.0001, so 1 becomes 0.9999 and 0 becomes 0.0001, while 0.5 stays. The right
// arrow gives a negative x because the content moves left.
TEST_F(GameDressUpTest, ArrowsFirstPullTheListOffItsVeryEndThenAddVelocity) {
    Build([](DressUpOptions& o) { o.itemsPerGroup = {10, 1, 1, 1, 1, 1, 1, 1, 1, 1}; });  // both lists 1500 wide in a 400 view
    engine::ScrollRect* groups = screen->scrollRectItemGroups.Get();
    engine::ScrollRect* items = screen->scrollRectItems.Get();
    ASSERT_TRUE(groups && items);
    struct Case {
        const char* what;
        engine::ScrollRect* list;
        // Holds a member function pointer; std::function calls it on the screen passed in.
        std::function<void(game::GameDressUp&)> arrow;
        float start;
        float expected;
        Vector2 velocity;
    };
    const Case cases[] = {
        {"groups right at the right end", groups, &game::GameDressUp::ScrollRightItemGroupsList, 1, 0.9999f, {-500, 0}},
        {"groups left at the left end", groups, &game::GameDressUp::ScrollLeftItemGroupsList, 0, 0.0001f, {500, 0}},
        {"items right at the right end", items, &game::GameDressUp::ScrollRightItemsList, 1, 0.9999f, {-500, 0}},
        {"items left in the middle", items, &game::GameDressUp::ScrollLeftItemsList, 0.5f, 0.5f, {500, 0}},
        // The item list is wider than high, so even the up arrow clamps horizontally.
        {"items up at the right end", items, &game::GameDressUp::ScrollUpItemsList, 1, 0.9999f, {0, -500}},
        {"groups down at the left end", groups, &game::GameDressUp::ScrollDownItemGroupsList, 0, 0.0001f, {0, 500}},
    };
    for (const Case& c : cases) {
        // The cases share two lists and arrows add to the velocity, so what the case before left
        // behind must go first.
        c.list->StopMovement();
        c.list->SetHorizontalNormalizedPosition(c.start);
        ASSERT_NEAR(c.list->HorizontalNormalizedPosition(), c.start, 1e-6) << c.what;
        c.arrow(*screen);
        EXPECT_NEAR(c.list->HorizontalNormalizedPosition(), c.expected, 1e-6) << c.what;
        EXPECT_EQ(c.list->Velocity(), c.velocity) << c.what;
    }
    // Velocities add up.
    groups->StopMovement();
    screen->ScrollRightItemGroupsList();
    // No frame runs between the two calls, so nothing slows the first push: -500 and -500 make
    // -1000.
    screen->ScrollRightItemGroupsList();
    EXPECT_EQ(groups->Velocity(), Vector2(-1000, 0));
}

// A store that forbids the house ad (a portal that forbids promoting app-store games) shows no
// link to the studio's other games either.
TEST_F(GameDressUpTest, TheMoreGamesLinkGoesWithTheHouseAd) {
    for (bool houseAdLast : {true, false}) {
        SCOPED_TRACE(houseAdLast ? "house ad allowed" : "house ad forbidden");
        Fresh();
        shell::MobileStoreConfig rules;
        rules.Store_houseAdLast = houseAdLast;
        // Lives for one pass of the loop. It is set before Build because the buttons are checked
        // straight after the wake-up, with no frame stepped.
        StoreRulesForTest store(rules);
        Build();
        EXPECT_EQ(moreGamesButton->GetSceneObject()->ActiveSelf(), houseAdLast);
        EXPECT_TRUE(closeButton->GetSceneObject()->ActiveSelf()) << "only the store link goes";
    }
}

TEST_F(GameDressUpTest, StoreAndPolicyButtonsOpenTheirPages) {
    Build();
    // Drops pages opened earlier, so the indices below start at this test's first call.
    engine::Platform::ClearOpenedUrls();
    screen->PrivacyPol();
    screen->OnBtnMoreGamesPressed();
    screen->OnBtnGiveRatingPressed();
    const auto& urls = engine::Platform::OpenedUrls();
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_EQ(urls[0], shell::BuildSettings::PRIVACY_POLICY_URL);
    EXPECT_TRUE(urls[0].ends_with("/privacy-policy.txt"));
    // The expected address comes from the same lookups by store id, so the check holds for
    // whichever store the build targets.
    EXPECT_EQ(urls[1], shell::WebLinks::ForThisPlatform(std::string(shell::WebLinks::MoreGamesUrl(shell::TargetStore::StoreId()))));
    EXPECT_EQ(urls[2], shell::WebLinks::ForThisPlatform(std::string(shell::WebLinks::RateGameUrl(shell::TargetStore::StoreId()))));
}

// Google Play's Families rules forbid an ad as the app opens; where the store allows one, a later
// start shows it once loading is over.
TEST_F(GameDressUpTest, TheStartInterstitialFollowsTheStoresRule) {
    struct Case {
        const char* what;
        // Goes to SetForTests as it is; an empty optional means no override.
        std::optional<shell::MobileStoreConfig> rules;  // none: this build's shipped section (Google Play)
        int interstitials;
    };
    const Case cases[] = {
        {"the shipped Google Play section", std::nullopt, 0},
        {"a store that forbids it", Rules(false, true), 0},
        {"a store that allows it", Rules(true, true), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        shell::StoreRules::SetForTests(c.rules);
        // Fresh runs SetUp, which deletes the preferences, so the key has to be stored again in
        // each pass.
        engine::Preferences::SetInt("FirstLaunch", 1);
        // The recorder survives Fresh, so each case counts from here.
        const int interstitialsBefore = ads.interstitialCalls;
        const int bannersBefore = ads.showBannersCalls;
        Build();
        // More frames than the start needs, so a repeated request would show as a 2.
        for (int i = 0; i < 4; ++i) Step();
        EXPECT_EQ(ads.interstitialCalls - interstitialsBefore, c.interstitials);
        EXPECT_EQ(ads.showBannersCalls - bannersBefore, 1) << "the banner is asked for in every case";
        // Put back by hand because the rules are optional here. The checks above are EXPECTs,
        // which don't leave the loop early, so this line is reached.
        shell::StoreRules::SetForTests(std::nullopt);
    }
}

// The close button and the back key ask first; only "Quit" quits, and where the store asks for
// the grown-up's gate, only after it. Where the platform has no quitting there is no button and
// the back key does nothing.
TEST_F(GameDressUpTest, QuittingAsksFirstAndOnlyWhereThePlatformQuits) {
    struct Case {
        const char* what;
        bool quitButton;
        std::function<void()> ask;
    };
    // One full key press over two frames, down and then up. It steps the world directly, since the
    // fixture's Step would begin another input frame after the key was fed. The release lets the
    // next ask count as a new press.
    auto escape = [this] {
        engine::Input::BeginFrame();
        engine::Input::FeedKey(engine::Key::Escape, true);
        world->Step(0.25);
        engine::Input::BeginFrame();
        engine::Input::FeedKey(engine::Key::Escape, false);
        world->Step(0.25);
    };
    auto close = [this] { screen->OnClosePressed(); };
    // Two ways to ask, each with and without quitting. Only the first two cases go past the early
    // continue below.
    const Case cases[] = {
        {"the back key", true, escape},
        {"the close button", true, close},
        {"the back key without quitting", false, escape},
        {"the close button without quitting", false, close},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        StoreRulesForTest store(Rules(false, c.quitButton));
        // With the gate off, the dialog's quit button acts at once; the second half of the pass
        // turns the gate on.
        shell::ParentalGate::SetRequired(false);
        Build();
        Step();
        EXPECT_EQ(closeButton->GetSceneObject()->ActiveSelf(), c.quitButton) << "the close button is shown";
        c.ask();
        EXPECT_FALSE(engine::Platform::QuitRequested()) << "never at once";
        if (!c.quitButton) {
            EXPECT_EQ(game::QuitConfirm::Shown(), nullptr);
            continue;
        }
        game::QuitConfirm* confirm = game::QuitConfirm::Shown();
        ASSERT_NE(confirm, nullptr);
        // A second ask while it shows: the back key means "stay", the button keeps it up.
        c.ask();
        Step();
        // After the back key the dialog is already gone and this is skipped. After the close
        // button the same dialog must still be up, not a second one, and its play button closes
        // it.
        if (game::QuitConfirm* again = game::QuitConfirm::Shown()) {
            EXPECT_EQ(again, confirm);
            again->playButton->Press();
            Step();
        }
        EXPECT_EQ(game::QuitConfirm::Shown(), nullptr);
        EXPECT_FALSE(engine::Platform::QuitRequested());

        c.ask();
        ASSERT_NE(game::QuitConfirm::Shown(), nullptr);
        game::QuitConfirm::Shown()->quitButton->Press();
        // The press itself makes the request; no frame is needed in between.
        EXPECT_TRUE(engine::Platform::QuitRequested());
        Step();
        EXPECT_EQ(game::QuitConfirm::Shown(), nullptr);

        // Behind the gate, "Quit" only opens the gate: in a new start of the game, as the one
        // above has quit.
        Fresh();
        Build();
        Step();
        // The gate matters when "Quit" is pressed, so turning it on after the screen is built is
        // early enough.
        shell::ParentalGate::SetRequired(true);
        c.ask();
        ASSERT_NE(game::QuitConfirm::Shown(), nullptr);
        game::QuitConfirm::Shown()->quitButton->Press();
        EXPECT_FALSE(engine::Platform::QuitRequested());
        ASSERT_NE(shell::ParentalGate::Shown(), nullptr);
        EXPECT_EQ(shell::ParentalGate::Shown()->prompt->GetText(), game::QuitConfirm::GATE_PROMPT);
        // Cancelling the gate must not quit, neither at once nor in the frame that follows.
        shell::ParentalGate::Shown()->Cancel();
        Step();
        EXPECT_FALSE(engine::Platform::QuitRequested());
        // Takes the test's setting away instead of choosing on or off.
        shell::ParentalGate::SetRequired(std::nullopt);
    }
}

// Stores one integer and one string under unrelated names, to show that the whole store is emptied
// and not just a list of known keys.
TEST_F(GameDressUpTest, ClearPrefDeletesEveryPreference) {
    Build();
    engine::Preferences::SetInt("Lock3Group5", 1);
    engine::Preferences::SetString("anything", "x");
    screen->ClearPref();
    EXPECT_FALSE(engine::Preferences::HasKey("Lock3Group5"));
    EXPECT_FALSE(engine::Preferences::HasKey("anything"));
    EXPECT_FALSE(engine::Preferences::HasKey("FirstLaunch"));
}

}  // namespace
