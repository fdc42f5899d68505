/*
 * Runs the dress-up screen: it wakes up by finding its buttons by name, starts a game with a
 * copied doll, and turns button presses and taps into changes of clothes. Selecting a group is the
 * central step, since it fills the item list that later presses index into, then repaints the
 * buttons and reframes the camera. DressUpLists, TapPicker, CameraFraming and the gallery saver do
 * the detailed work on state held here. Wake-up order matters, because the buttons and default
 * camera must be recorded before the first group is selected. Screenshots hide the interface and
 * rely on a callback to bring it back.
 */
#include "game/screen/GameDressUp.h"

#include <algorithm>
#include <ctime>
#include <random>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/LogText.h"
#include "engine/core/ProcessContext.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/ScreenShapeLayout.h"
#include "engine/ui/Text.h"
#include "game/locks/Locking.h"
#include "game/scene/AudioUtils.h"
#include "game/scene/BtnBlur.h"
#include "game/scene/ClorChange.h"
#include "game/scene/Loading.h"
#include "game/scene/MyAudioSettings.h"
#include "game/screen/CamSize.h"
#include "game/screen/TapPicker.h"
#include "shell/config/BuildSettings.h"
#include "game/screenshots/ScreenshotFileName.h"
#include "game/wardrobe/WardrobeRules.h"
#include "shell/config/GameVersion.h"
#include "shell/config/StoreRules.h"
#include "shell/config/WebLinks.h"
#include "shell/gate/ParentalGate.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

constexpr const char* PREF_GROUP_INDEX = "group_index";
constexpr const char* PREF_FIRST_LAUNCH = "FirstLaunch";
constexpr const char* PREF_SCREENSHOT_NUMBER = "screenshotNumber";
constexpr const char* TERM_SAVED = "ScreenSuccessed";
constexpr const char* TERM_FAILED = "ScreenFailed";

// A fresh process has no lock dialog open for any item.
const bool GAME_DRESS_UP_REGISTERED = engine::ProcessContext::RegisterLayerState("game::GameDressUp", [] {
    GameDressUp::unlocking_g_o = nullptr;
});

void SetActive(const engine::Handle<SceneObject>& o, bool active) {
    if (SceneObject* object = o.Get()) object->SetActive(active);
}

void SetAnimatorBool(SceneObject* o, std::string_view name, bool value) {
    if (!o) return;
    if (auto* animator = o->GetComponent<engine::Animator>()) animator->SetBool(name, value);
}

}  // namespace

// The operation strings are what scene buttons are bound to, and OnAwake also passes one of them
// to HideButtonsBoundTo; a rename here has to be carried through to both.
void GameDressUp::Reflect(engine::ClassBuilder<GameDressUp>& b) {
    using engine::CanBeEmpty;
    using engine::CanBeNull;
    b.Requires<TouchScreen>()
        .Field("screenshotsAlbumName", &GameDressUp::screenshotsAlbumName)
        .Field("panelDollSelection", &GameDressUp::panelDollSelection, CanBeNull)
        .Field("dollInsteadOfSelector", &GameDressUp::dollInsteadOfSelector, CanBeNull)
        .Field("itemGroups", &GameDressUp::itemGroups)
        .Field("btn_item", &GameDressUp::btn_item)
        .Field("btn_item_equipped", &GameDressUp::btn_item_equipped)
        .Field("btn_item_group", &GameDressUp::btn_item_group)
        .Field("btn_item_group_selected", &GameDressUp::btn_item_group_selected)
        .Field("itemsEquippedByDefault", &GameDressUp::itemsEquippedByDefault, CanBeEmpty)
        .Field("slotsThatCantBeEmpty", &GameDressUp::slotsThatCantBeEmpty, CanBeEmpty)
        .Field("popupScreenshot", &GameDressUp::popupScreenshot)
        .Field("canvas", &GameDressUp::canvas)
        .Field("audioMakeScreenshot", &GameDressUp::audioMakeScreenshot, CanBeNull)
        .Field("popupUnequipQ", &GameDressUp::popupUnequipQ)
        .Field("imgItemToUnequip", &GameDressUp::imgItemToUnequip)
        .Field("cameraTransitionDurationSec", &GameDressUp::cameraTransitionDurationSec, engine::CanBeZero)
        .Field("btn_portret", &GameDressUp::btn_portret)
        .Field("itemsInSelectedGroup", &GameDressUp::itemsInSelectedGroup, CanBeEmpty | engine::NonSerialized)
        .Field("touchScreen", &GameDressUp::touchScreen,
               engine::AutoLink | engine::Private | engine::NonSerialized)
        .Inject("_adsService", &GameDressUp::_adsService)
        .Inject("_portalPage", &GameDressUp::_portalPage)
        .Operation("StartGameWithDoll", &GameDressUp::StartGameWithDoll)
        .Operation("OnItemGroupBtnPressed", &GameDressUp::OnItemGroupBtnPressed)
        .Operation("OnItemBtnPressed", &GameDressUp::OnItemBtnPressed)
        .Operation("ToggleItemEquippedState", &GameDressUp::ToggleItemEquippedState)
        .Operation("OnLockBtnPressed", &GameDressUp::OnLockBtnPressed)
        .Operation("OnUnequipItemA", &GameDressUp::OnUnequipItemA)
        .Operation("OnBtnResetPressed", &GameDressUp::OnBtnResetPressed)
        .Operation("BtnRandomItems", &GameDressUp::BtnRandomItems)
        .Operation("OnBtnMoreGamesPressed", &GameDressUp::OnBtnMoreGamesPressed)
        .Operation("OnBtnGiveRatingPressed", &GameDressUp::OnBtnGiveRatingPressed)
        .Operation("PrivacyPol", &GameDressUp::PrivacyPol)
        .Operation("ClearPref", &GameDressUp::ClearPref)
        .Operation("ScrollUpItemGroupsList", &GameDressUp::ScrollUpItemGroupsList)
        .Operation("ScrollDownItemGroupsList", &GameDressUp::ScrollDownItemGroupsList)
        .Operation("ScrollLeftItemGroupsList", &GameDressUp::ScrollLeftItemGroupsList)
        .Operation("ScrollRightItemGroupsList", &GameDressUp::ScrollRightItemGroupsList)
        .Operation("ScrollUpItemsList", &GameDressUp::ScrollUpItemsList)
        .Operation("ScrollDownItemsList", &GameDressUp::ScrollDownItemsList)
        .Operation("ScrollLeftItemsList", &GameDressUp::ScrollLeftItemsList)
        .Operation("ScrollRightItemsList", &GameDressUp::ScrollRightItemsList)
        .Operation("MakeScreenshotToGallery", &GameDressUp::MakeScreenshotToGallery)
        .Operation("OnScreenshotSaved", &GameDressUp::OnScreenshotSaved)
        .Operation("ShowScreenshotStatusPopup", &GameDressUp::ShowScreenshotStatusPopup)
        .Operation("CloseScreenshotStatusPopup", &GameDressUp::CloseScreenshotStatusPopup);
}

GameDressUp::GameDressUp() : _cameraFraming(*this), _gallerySave(*this) {
    // Held by shared pointer so that copies of the function go on drawing from one generator
    // instead of repeating the same sequence.
    auto generator = std::make_shared<std::mt19937>(std::random_device{}());
    // The upper bound is exclusive, to suit container sizes: (0, 3) yields 0, 1 or 2. An empty
    // range returns its lower bound, because the distribution is undefined when its minimum
    // exceeds its maximum.
    _randomRange = [generator](int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(*generator);
    };
}

// An empty function is ignored, so _randomRange stays callable.
void GameDressUp::SetRandomRange(RandomRange randomRange) {
    if (randomRange) _randomRange = std::move(randomRange);
}

// --- Wake-up ---------------------------------------------------------------------------------

void GameDressUp::OnAwake() {
    StartRoutine(InterstitialAtStartRoutine());
    Game::OnAwake();
    // A store that forbids promoting the studio's other games forbids their store links too.
    if (!shell::StoreRules::Current().Store_houseAdLast) HideButtonsBoundTo("OnBtnMoreGamesPressed");

    // The camera's resting place is read before ResetDressUp, which may select group 0 at once and
    // pass these defaults on to the framing.
    camera = GetComponent<engine::Camera>();
    if (engine::Camera* cam = camera.Get()) {
        defaultCameraPos = cam->GetTransform().Position();
        defaultCameraOrthoSize = cam->orthographicSize;
    }

    engine::World& world = GetSceneObject()->GetWorld();
    // These objects are found by exact name, so renaming one in the scene leaves its handle empty.
    panelItemGroups = world.Find("PanelItemGroups");
    btnItemGroup0 = world.Find("BtnItemGroup0");
    btnItemGroup1 = world.Find("BtnItemGroup1");
    panelItems = world.Find("PanelItems");
    btnItem0 = world.Find("BtnItem0");
    if (SceneObject* b0 = btnItem0.Get()) item0LocalPos = DressUpLists::LocalPos(*b0);
    btnItem1 = world.Find("BtnItem1");
    // The step is measured once from the two templates, before any list is filled: buttons at y 0
    // and y -110 give (0, -110). If either is missing the step keeps its earlier value.
    if (btnItem0 && btnItem1) itemsButtonsStep = DressUpLists::LocalPos(*btnItem1) - DressUpLists::LocalPos(*btnItem0);
    if (SceneObject* o = world.Find("ScrollRectItemGroups")) scrollRectItemGroups = o->GetComponent<engine::ScrollRect>();
    if (SceneObject* o = world.Find("ScrollRectItems")) scrollRectItems = o->GetComponent<engine::ScrollRect>();

    // The group buttons and the two item templates must be in place before ResetDressUp, since a
    // screen with a fixed doll selects group 0 inside that call. The templates take indices 0 and
    // 1 even when not found, so the copies begin at 2.
    PopulateItemGroupsButtons();
    btnItems.push_back(btnItem0);
    btnItems.push_back(btnItem1);
    ResetDressUp();
    // Carries the screenshot numbering on from the last run; it starts at 1 when nothing is
    // stored.
    screenshotCount = engine::Preferences::GetInt(PREF_SCREENSHOT_NUMBER, 1);
    StartRoutine(BannerRoutine());
}

// A listener id of 0 means not subscribed. The checks keep a repeated enable from adding a second
// listener, which would handle each tap twice.
void GameDressUp::OnEnable() {
    if (TouchScreen* touch = touchScreen.Get(); touch && _touchDownListener == 0)
        _touchDownListener = touch->OnTouchDownEvent.AddListener([this](Vector3 p) { HandleOnTouchDownEvent(p); });
    // A screen that turned moves the framing markers; the selected group's framing follows them.
    if (_layoutListener == 0)
        _layoutListener = engine::ScreenShapeLayout::OnLayoutSwitched().AddListener([this] {
            // Before a doll exists, or with no valid group selected, there is nothing to reframe.
            if (doll && GroupAt(selectedItemGroupIndex)) SetCameraParamsForItemGroup(selectedItemGroupIndex);
        });
}

// Both listeners capture this screen, so they are removed while it is disabled, and the ids return
// to 0 so that the next OnEnable subscribes again.
void GameDressUp::OnDisable() {
    if (TouchScreen* touch = touchScreen.Get()) touch->OnTouchDownEvent.RemoveListener(_touchDownListener);
    _touchDownListener = 0;
    engine::ScreenShapeLayout::OnLayoutSwitched().RemoveListener(_layoutListener);
    _layoutListener = 0;
}

void GameDressUp::OnDestroy() {
    // The callbacks given to _gallerySave capture this screen and must not be called once it is
    // gone.
    _gallerySave.StopListening();
}

engine::Routine GameDressUp::InterstitialAtStartRoutine() {
    // One frame first, like the banner request: the ads service starts in the initialise pass
    // after this wake-up, and a request before it would find no adapter in use.
    co_await engine::WaitForNextFrame();
    while (!Loading::loadReady) co_await engine::WaitForNextFrame();
    // Stores for children may forbid an ad as the app opens (Google Play's Families rules).
    if (engine::Preferences::GetInt(PREF_FIRST_LAUNCH, 0) == 1 && _adsService &&
        shell::StoreRules::Current().Store_interstitialAtStart)
        _adsService->ShowInterstitial(nullptr);
    // Written after the check above, so the very first run reads 0 and shows no ad, and the next
    // start reads 1. If the screen goes away before loading is ready, the mark is not set and the
    // next run still counts as the first.
    engine::Preferences::SetInt(PREF_FIRST_LAUNCH, 1);
}

engine::Routine GameDressUp::BannerRoutine() {
    co_await engine::WaitForNextFrame();
    if (_adsService) _adsService->ShowBanners();
}

// --- Buttons ---------------------------------------------------------------------------------

EquippableItemGroup* GameDressUp::GroupAt(int index) const {
    // Takes in the -1 that DressUpLists::IndexOf returns for an unknown button; null also stands
    // for a group that no longer exists.
    if (index < 0 || index >= static_cast<int>(itemGroups.size())) return nullptr;
    return itemGroups[static_cast<std::size_t>(index)].Get();
}

EquippableItem* GameDressUp::ItemInSelectedGroup(int index) const {
    // Callers can pass an unchecked button index: hidden surplus buttons and unknown ones both end
    // up as null.
    if (index < 0 || index >= static_cast<int>(itemsInSelectedGroup.size())) return nullptr;
    return itemsInSelectedGroup[static_cast<std::size_t>(index)].Get();
}

int GameDressUp::IndexOfItemButton(const SceneObject* button) const {
    return DressUpLists::IndexOf(btnItems, button);
}

void GameDressUp::PopulateItemGroupsButtons() {
    btnItemGroups = DressUpLists::PopulateItemGroupsButtons(GetSceneObject()->GetWorld(), panelItemGroups,
                                                            btnItemGroup0, btnItemGroup1, itemGroups);
}

// Switches everything that depends on the group. It does not store the choice in the preferences;
// OnItemGroupBtnPressed does that, so selections made by code leave the stored index alone.
void GameDressUp::SelectItemGroup(int groupIndex) {
    if (groupIndex < 0 || groupIndex >= static_cast<int>(itemGroups.size())) return;
    // index_group has to be set before the buttons are painted, because UpdateItemBtnImage takes
    // the group part of the unlock key from it.
    if (Locking* locking = Locking::Instance.Get()) {
        locking->StopUnlockFinish();
        locking->index_group = groupIndex;
    }
    selectedItemGroupIndex = groupIndex;
    EquippableItemGroup* group = GroupAt(groupIndex);
    // A missing group gives an empty list, which hides all item buttons rather than leaving the
    // previous group's on show.
    itemsInSelectedGroup = group ? group->items : std::vector<ItemHandle>();

    DressUpLists::PaintGroupBackgrounds(btnItemGroups, groupIndex, btn_item_group_selected, btn_item_group);

    PopulateItemsButtons();
    SetCameraParamsForItemGroup(groupIndex);
}

void GameDressUp::PopulateItemsButtons() {
    const std::size_t m = itemsInSelectedGroup.size();
    const DressUpLists::ItemStrip strip{scrollRectItems.Get(), panelItems.Get(), btnItem0.Get(), item0LocalPos,
                                        itemsButtonsStep};
    // The paint callback runs during this call, once per visible index, after the button is active
    // and in position.
    DressUpLists::PopulateItemsButtons(GetSceneObject()->GetWorld(), strip, btnItems, m,
                                       [this](int index) { UpdateItemBtnImage(index); });
    // Backgrounds come last, since buttons created just above have no equip mark of their own yet.
    RefreshEquipStateOfItemsPanel();
}

void GameDressUp::UpdateItemBtnImage(int index) {
    if (index < 0 || index >= static_cast<int>(btnItems.size())) return;
    SceneObject* button = btnItems[static_cast<std::size_t>(index)].Get();
    if (!button) return;
    // Locking's own group index decides which unlock keys are looked up; the selected index stands
    // in when the scene has no Locking.
    const Locking* locking = Locking::Instance.Get();
    DressUpLists::UpdateItemBtnImage(*button, ItemInSelectedGroup(index),
                                     locking ? locking->index_group : selectedItemGroupIndex);
}

void GameDressUp::RefreshEquipStateOfItemsPanel() {
    DressUpLists::RefreshEquipMarks(btnItems, itemsInSelectedGroup, doll.Get(), btn_item_equipped, btn_item);
}

void GameDressUp::ClearCloseUpAnimators() {
    SetAnimatorBool(btn_portret.Get(), "portret", false);
    SetAnimatorBool(GetSceneObject(), "camSize", false);
}

void GameDressUp::OnItemGroupBtnPressed(SceneObject* btnItemGroup) {
    const int index = DressUpLists::IndexOf(btnItemGroups, btnItemGroup);
    if (index != -1) {
        SelectItemGroup(index);
        const EquippableItemGroup* group = GroupAt(index);
        // A group with `anim` set turns the close-up on; any other group turns it off, so the
        // state does not carry over from the group before.
        if (group && group->anim) {
            SetAnimatorBool(btn_portret.Get(), "portret", true);
            if (CamSize* closeUp = CamSize::Instance.Get()) {
                // Cleared first so that BtnPortret starts from the same value whichever group was
                // open before.
                closeUp->portret = false;
                closeUp->BtnPortret();
            }
        } else {
            ClearCloseUpAnimators();
        }
    }
    // Stored even when the button is unknown, in which case it is -1. OnItemBtnPressed reads it
    // back to tell whether the last group was chosen.
    engine::Preferences::SetInt(PREF_GROUP_INDEX, index);
}

// With 8 groups a stored index of 7 gives 7 + 1 = 8, so the blur is lifted after a press in the
// last group. With nothing stored the index reads as 0, which matches on a screen with a single
// group.
void GameDressUp::OnItemBtnPressed(SceneObject* btnItem) {
    const int index = IndexOfItemButton(btnItem);
    if (EquippableItem* item = ItemInSelectedGroup(index)) ToggleItemEquippedState(item);
    // The last group was the one chosen last.
    if (static_cast<int>(itemGroups.size()) == engine::Preferences::GetInt(PREF_GROUP_INDEX, 0) + 1)
        if (BtnBlur* blur = BtnBlur::Instance.Get()) blur->UnblurElements();
}

bool GameDressUp::CanUnequipItemWithoutReplacement(const EquippableItem& item) const {
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    return game::CanUnequipItemWithoutReplacement(item, slotsThatCantBeEmpty);
}

// The list holds the wardrobe's items while the doll displays copies, so the result is the doll's
// copy of the first listed item it wears, or null if it wears none.
EquippableItem* GameDressUp::WornCopyInSelectedGroup() const {
    const Doll* worn = doll.Get();
    if (!worn) return nullptr;
    for (const ItemHandle& item : itemsInSelectedGroup)
        if (worn->HasItemEquipped(item.Get())) return worn->DisplayedItemOf(item.Get());
    return nullptr;
}

// The slot rules are applied by the free function. The marks are refreshed even when nothing was
// toggled.
void GameDressUp::ToggleItemEquippedState(EquippableItem* item) {
    if (item)
        if (Doll* d = doll.Get()) game::ToggleItemEquippedState(*d, *item, slotsThatCantBeEmpty);
    RefreshEquipStateOfItemsPanel();
}

void GameDressUp::OnLockBtnPressed(SceneObject* btnItem) {
    if (!btnItem) return;
    // The lock badge is a child of the item button, so the parent is what has to be looked up in
    // the list.
    const int index = IndexOfItemButton(btnItem->Parent());
    EquippableItem* item = ItemInSelectedGroup(index);
    if (!item) return;
    // Static, so it outlives this screen; the layer state registered at the top sets it back to
    // null.
    unlocking_g_o = item->GetSceneObject();
    engine::Log::Info(engine::LogText::Quote(item->GetSceneObject()->Name()));
}

// The stored item is dropped after either answer, so a later "yes" cannot act on an item from an
// earlier question.
void GameDressUp::OnUnequipItemA(bool wantsToUnequip) {
    SetActive(popupUnequipQ, false);
    if (wantsToUnequip) {
        if (Doll* d = doll.Get()) d->UnequipDisplayedItem(displayedItemToUnequip.Get());
        RefreshEquipStateOfItemsPanel();
    }
    displayedItemToUnequip = nullptr;
}

// Returns to the beginning: a screen with a fixed doll starts playing at once, any other opens the
// doll selection and waits for StartGameWithDoll.
void GameDressUp::ResetDressUp() {
    SetActive(popupScreenshot, false);
    SetActive(popupUnequipQ, false);
    if (Doll* only = dollInsteadOfSelector.Get())
        StartGameWithDoll(only);
    else
        SetActive(panelDollSelection, true);
}

// The doll is destroyed and its handle cleared before ResetDressUp, because a fixed-doll screen
// creates the next one inside that call and would otherwise find the old one still set.
void GameDressUp::OnBtnResetPressed() {
    if (Doll* d = doll.Get()) GetSceneObject()->GetWorld().Destroy(d->GetSceneObject());
    doll = nullptr;
    ResetDressUp();
    if (_adsService) _adsService->ShowInterstitial(nullptr);
    if (BtnBlur* blur = BtnBlur::Instance.Get()) blur->UnblurElements();
    // With the key gone the index reads as 0 again, in line with the new game starting on group 0.
    engine::Preferences::DeleteKey(PREF_GROUP_INDEX);
    ClearCloseUpAnimators();
    if (ClorChange* tint = ClorChange::Instance.Get()) tint->BtnOk();
}

void GameDressUp::StartGameWithDoll(Doll* dollTemplate) {
    SetActive(panelDollSelection, false);
    if (!dollTemplate) return;
    engine::World& world = GetSceneObject()->GetWorld();
    // Only one figure at a time: a doll button pressed twice must not leave the first doll behind.
    if (Doll* previous = doll.Get(); previous && previous != dollTemplate) world.Destroy(previous->GetSceneObject());
    // The template is copied and not used directly, so OnBtnResetPressed can destroy the doll and
    // start again from the same template.
    SceneObject* copy = world.Instantiate(*dollTemplate->GetSceneObject());
    // Set before the group is selected, since painting the item list asks this doll what it wears.
    doll = copy->GetComponent<Doll>();
    // A new game starts on group 0: its button must be in view, or the strip shows groups of
    // which none is highlighted.
    DressUpLists::ScrollToStart(scrollRectItemGroups.Get());
    if (!itemGroups.empty()) SelectItemGroup(0);
    if (Doll* d = doll.Get()) EquipDefaults(*d, itemsEquippedByDefault);
    // SelectItemGroup has already painted the marks, but before the default clothes were put on,
    // so they are painted again.
    RefreshEquipStateOfItemsPanel();
}

// Visits all groups but the last in random order and tries one random item in each. With 5 groups
// the pool is 0 to 3 and there are 4 rounds, one removal per round, so it is empty again for the
// next press. With fewer than two groups nothing happens.
void GameDressUp::BtnRandomItems() {
    const int n = static_cast<int>(itemGroups.size());
    for (int g = 0; g <= n - 2; ++g) DressedGroups.push_back(g);
    if (n - 1 < 1) return;
    for (int round = 0; round < n - 1 && !DressedGroups.empty(); ++round) {
        const int position = _randomRange(0, static_cast<int>(DressedGroups.size()));
        // The random source can be replaced through SetRandomRange; the clamp keeps an
        // out-of-range answer from reaching past the pool.
        const auto at = DressedGroups.begin() + std::clamp(position, 0, static_cast<int>(DressedGroups.size()) - 1);
        const int g = *at;
        // A real selection, as it loads the group's items for the draw below. The screen is
        // therefore left on the group drawn last.
        SelectItemGroup(g);
        DressedGroups.erase(at);
        const int m = static_cast<int>(itemsInSelectedGroup.size());
        // The group has already left the pool, so an empty one uses up its round and is not drawn
        // again.
        if (m == 0) continue;
        EquippableItem* item = ItemInSelectedGroup(_randomRange(0, m));
        // Locked items are skipped without a second draw, so that group keeps what it had. An
        // unlocked one goes through the same toggle as a button press, including when it is
        // already worn.
        if (item && !item->locking) ToggleItemEquippedState(item);
    }
}

void GameDressUp::OnBtnMoreGamesPressed() {
    shell::WebLinks::OpenMoreGames();
}

void GameDressUp::OnBtnGiveRatingPressed() {
    // A portal takes ratings on its own page, never through a store link.
    if (_portalPage && _portalPage->IsPageHosted()) {
        _portalPage->ShowRateNative();
        return;
    }
    shell::WebLinks::RateGame();
}

void GameDressUp::PrivacyPol() {
    // Opened through the parental gate, unlike the store links, which go by way of WebLinks.
    shell::ParentalGate::OpenLink(std::string(shell::BuildSettings::PRIVACY_POLICY_URL));
}

void GameDressUp::ClearPref() {
    // Removes the first-launch mark too, so the next start counts as the first and shows no
    // opening ad. Values already read into fields, such as screenshotCount, stay as they are until
    // written or read again.
    engine::Preferences::DeleteAll();
    MyAudioSettings::Reload();  // the switches are cached; they are back to their defaults now
}

// --- Tap picking and camera framing ----------------------------------------------------------

void GameDressUp::HandleOnTouchDownEvent(Vector3 tapPos) {
    EquippableItem* result = TapPicker::ItemAtTapPos(camera.Get(), tapPos);
    // Stored before the check, so each tap replaces the remembered item, with null when it hit
    // nothing. OnUnequipItemA acts on whatever the last tap left here.
    displayedItemToUnequip = result;
    // This check must turn down a null result, because the code below reads the icon through it.
    if (!CanOfferRemovalFromFigure(doll.Get(), result, slotsThatCantBeEmpty)) return;
    SetActive(popupUnequipQ, true);
    std::shared_ptr<engine::Sprite> sprite;
    engine::Color color = engine::Color::White();
    result->GetIcon(sprite, color);
    if (engine::UiImage* image = imgItemToUnequip.Get()) {
        image->sprite = sprite;
        image->color = color;
    }
}

engine::SpriteRenderer* GameDressUp::GetFrontmostSpriteAtTapPos(Vector3 tapPos) const {
    return TapPicker::GetFrontmostSpriteAtTapPos(camera.Get(), tapPos);
}

engine::SpriteRenderer* GameDressUp::GetFrontmostSpriteFromColliders(const std::vector<engine::Collider2D*>& colliders) {
    return TapPicker::GetFrontmostSpriteFromColliders(colliders);
}

// An index out of range reaches the framing as a null group, along with the camera's resting
// position and size from wake-up.
void GameDressUp::SetCameraParamsForItemGroup(int groupIndex) {
    _cameraFraming.FrameGroup(camera, GroupAt(groupIndex), defaultCameraPos, defaultCameraOrthoSize,
                              cameraTransitionDurationSec);
}

void GameDressUp::LerpCameraToPosAndSize(Vector3 reqPos, float reqSize) {
    _cameraFraming.GlideTo(camera, reqPos, reqSize, cameraTransitionDurationSec);
}

// Takes no duration and places the camera at once, unlike the two gliding variants beside it.
void GameDressUp::SetCameraPosAndSize(Vector3 reqPos, float reqSize) {
    CameraFraming::Place(camera.Get(), reqPos, reqSize);
}

engine::Routine GameDressUp::LerpCameraToPosAndSizeRoutine(Vector3 reqPos, float reqSize) {
    return CameraFraming::GlideRoutine(camera, reqPos, reqSize, cameraTransitionDurationSec);
}

// --- List arrows -----------------------------------------------------------------------------

void GameDressUp::CorrectScrollPosToWorkAroundOryxBugFor(engine::ScrollRect* scrollRect) {
    // The item list's shape decides the axis for whichever list is passed in.
    DressUpLists::CorrectScrollPosToWorkAroundOryxBugFor(scrollRect, scrollRectItems.Get());
}

void GameDressUp::ScrollList(engine::ScrollRect* scrollRect, Vector2 velocity) {
    DressUpLists::Nudge(scrollRect, velocity, scrollRectItems.Get());
}

// The signs in these eight run against the arrow's direction because the velocity belongs to the
// content, which slides beneath a fixed window: to show entries further up, the content moves
// down.
void GameDressUp::ScrollUpItemGroupsList() { ScrollList(scrollRectItemGroups.Get(), {0, -SCROLL_ARROW_VELOCITY}); }
void GameDressUp::ScrollDownItemGroupsList() { ScrollList(scrollRectItemGroups.Get(), {0, SCROLL_ARROW_VELOCITY}); }
void GameDressUp::ScrollLeftItemGroupsList() { ScrollList(scrollRectItemGroups.Get(), {SCROLL_ARROW_VELOCITY, 0}); }
void GameDressUp::ScrollRightItemGroupsList() { ScrollList(scrollRectItemGroups.Get(), {-SCROLL_ARROW_VELOCITY, 0}); }
void GameDressUp::ScrollUpItemsList() { ScrollList(scrollRectItems.Get(), {0, -SCROLL_ARROW_VELOCITY}); }
void GameDressUp::ScrollDownItemsList() { ScrollList(scrollRectItems.Get(), {0, SCROLL_ARROW_VELOCITY}); }
void GameDressUp::ScrollLeftItemsList() { ScrollList(scrollRectItems.Get(), {SCROLL_ARROW_VELOCITY, 0}); }
void GameDressUp::ScrollRightItemsList() { ScrollList(scrollRectItems.Get(), {-SCROLL_ARROW_VELOCITY, 0}); }

// --- Screenshots -----------------------------------------------------------------------------

std::string GameDressUp::SavedMessage(std::string_view localized, std::string_view albumName, std::string_view path,
                                      bool release) {
    // No space is added, so the translated text must bring its own: "Saved in " with album "Dolls"
    // gives "Saved in 'Dolls'". The file path is appended in non-release builds.
    std::string text = std::string(localized) + "'" + std::string(albumName) + "'";
    if (!release) text += "\n\nFull file path:\n" + std::string(path);
    return text;
}

void GameDressUp::MakeScreenshotToGallery() {
    StartRoutine(MakeScreenshotToGalleryRoutine());
}

// The banners and canvas are hidden first and a frame is let through, so that the picture is taken
// without them. Nothing here brings them back; that is left to the two callbacks passed in
// SaveScreenshot.
engine::Routine GameDressUp::MakeScreenshotToGalleryRoutine() {
    if (_adsService) _adsService->HideBanners();
    SetActive(canvas, false);
    sTimestamp = ScreenshotFileName::GalleryStem(ScreenshotFileName::Timestamp(std::time(nullptr)),
                                                 screenshotsAlbumName, screenshotCount);
    // OnAwake reads this number on the next start.
    engine::Preferences::SetInt(PREF_SCREENSHOT_NUMBER, screenshotCount);
    const std::string fileName = sTimestamp + ".png";
    co_await engine::WaitForNextFrame();
    SaveScreenshot(fileName);
}

// Either callback restores the interface: the first when the gallery reports success or failure,
// the second when no report arrives in time.
void GameDressUp::SaveScreenshot(const std::string& fileName) {
    _gallerySave.Save(
        screenshotsAlbumName, fileName,
        [this](bool saved, const std::string& pathOrReason) { OnScreenshotReported(saved, pathOrReason); },
        [this] { OnScreenshotTimedOut(); });
}

void GameDressUp::OnScreenshotReported(bool saved, const std::string& pathOrReason) {
    // Comes before the result is examined, since success and failure both need the interface back.
    SetActive(canvas, true);
    if (saved) {
        OnScreenshotSaved(pathOrReason);
    } else {
        engine::Log::Warning("The screenshot was not saved: " + pathOrReason);
        ReportScreenshotFailed();
    }
}

// Shared by a reported failure and a timeout. It restores the banners but not the canvas, which
// both callers have already switched on.
void GameDressUp::ReportScreenshotFailed() {
    if (_adsService) _adsService->ShowBanners();
    msgLoc = TERM_FAILED;
    ShowScreenshotStatusPopup(engine::Localization::GetTermTranslation(msgLoc));
}

void GameDressUp::OnScreenshotTimedOut() {
    SetActive(canvas, true);
    ReportScreenshotFailed();
}

// `path` is what the gallery reported, and the player sees it in non-release builds alone. The
// canvas is expected to be back on, as OnScreenshotReported does before calling this.
void GameDressUp::OnScreenshotSaved(std::string path) {
    if (_adsService) _adsService->ShowBanners();
    msgLoc = TERM_SAVED;
    ShowScreenshotStatusPopup(SavedMessage(engine::Localization::GetTermTranslation(msgLoc), screenshotsAlbumName,
                                           path, shell::GameVersion::RELEASE));
    // The sound needs both the clip and an AudioSource on this object; without either, the save is
    // still reported by the popup.
    if (audioMakeScreenshot)
        if (auto* source = GetComponent<engine::AudioSource>()) AudioUtils::PlaySound(source, audioMakeScreenshot);
}

void GameDressUp::ShowScreenshotStatusPopup(std::string msg) {
    SceneObject* popup = popupScreenshot.Get();
    if (!popup) return;
    popup->SetActive(true);
    // The message is moved into the text element, so `msg` must not be read after this.
    if (auto* text = popup->GetComponentInChildren<engine::Text>(true)) text->SetText(std::move(msg));
}

// The ad waits for the popup to be closed, so it does not cover the result; it follows a failed
// save as well as a successful one.
void GameDressUp::CloseScreenshotStatusPopup() {
    SetActive(popupScreenshot, false);
    if (_adsService) _adsService->ShowInterstitial(nullptr);
}

}  // namespace game
