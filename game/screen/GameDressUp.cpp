#include "game/screen/GameDressUp.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <random>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/LogText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene2d/Physics2D.h"
#include "engine/screenshot/ScreenCapture.h"
#include "engine/ui/ScreenShapeLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/locks/LockItemScript.h"
#include "game/locks/Locking.h"
#include "game/scene/AudioUtils.h"
#include "game/scene/BtnBlur.h"
#include "game/scene/ClorChange.h"
#include "game/scene/Loading.h"
#include "game/scene/MyAudioSettings.h"
#include "game/screen/CamSize.h"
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

// Interface elements place themselves through their RectTransform; other objects through the transform.
Vector3 LocalPos(const SceneObject& o) {
    if (auto* rt = o.GetComponent<engine::RectTransform>()) return Vector3(rt->LocalPosition(), 0);
    return o.GetTransform().LocalPosition();
}

void SetLocalPos(SceneObject& o, Vector3 p) {
    if (auto* rt = o.GetComponent<engine::RectTransform>())
        rt->SetLocalPosition(p.XY());
    else
        o.GetTransform().SetLocalPosition(p);
}

void SetPanelSize(SceneObject* panel, Vector3 step, std::size_t count) {
    if (!panel) return;
    auto* rt = panel->GetComponent<engine::RectTransform>();
    if (!rt) return;
    const float n = static_cast<float>(count);
    rt->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, std::fabs(step.x * n));
    rt->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, std::fabs(step.y * n));
}

SceneObject* ChildObject(SceneObject* o, int index) {
    if (!o || index >= o->GetTransform().ChildCount()) return nullptr;
    return o->GetTransform().GetChild(index)->GetSceneObject();
}

engine::UiImage* ImageOf(SceneObject* o) { return o ? o->GetComponent<engine::UiImage>() : nullptr; }

// The list draws item pictures small: a copy at the size the button shows it keeps the list from
// holding every picture at full size (the doll's own renderer still draws the full one).
std::shared_ptr<engine::Sprite> ListPicture(const engine::UiImage& icon, const std::shared_ptr<engine::Sprite>& sprite) {
    const engine::Rect onScreen = icon.GetRectTransform().GetScreenRect();
    const float side = std::ceil(std::max(onScreen.width, onScreen.height));
    if (!sprite || !std::isfinite(side) || side < 1 || side > 1e6f) return sprite;  // not laid out yet
    return engine::Sprite::Thumbnail(sprite, static_cast<int>(side));
}

// Back to the first entries, with no leftover fling carrying it off again.
void ScrollToStart(engine::ScrollRect* list) {
    if (!list) return;
    list->StopMovement();
    list->SetHorizontalNormalizedPosition(0);
    list->SetVerticalNormalizedPosition(1);
}

void SetActive(const engine::Handle<SceneObject>& o, bool active) {
    if (SceneObject* object = o.Get()) object->SetActive(active);
}

void SetAnimatorBool(SceneObject* o, std::string_view name, bool value) {
    if (!o) return;
    if (auto* animator = o->GetComponent<engine::Animator>()) animator->SetBool(name, value);
}

template <class H>
int IndexOf(const std::vector<H>& list, const SceneObject* o) {
    if (!o) return -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Get() == o) return static_cast<int>(i);
    return -1;
}

}  // namespace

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

GameDressUp::GameDressUp() {
    auto generator = std::make_shared<std::mt19937>(std::random_device{}());
    _randomRange = [generator](int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(*generator);
    };
}

void GameDressUp::SetRandomRange(RandomRange randomRange) {
    if (randomRange) _randomRange = std::move(randomRange);
}

// --- Wake-up ---------------------------------------------------------------------------------

void GameDressUp::OnAwake() {
    StartRoutine(InterstitialAtStartRoutine());
    Game::OnAwake();
    // A store that forbids promoting the studio's other games forbids their store links too.
    if (!shell::StoreRules::Current().Store_houseAdLast) HideButtonsBoundTo("OnBtnMoreGamesPressed");

    camera = GetComponent<engine::Camera>();
    if (engine::Camera* cam = camera.Get()) {
        defaultCameraPos = cam->GetTransform().Position();
        defaultCameraOrthoSize = cam->orthographicSize;
    }

    engine::World& world = GetSceneObject()->GetWorld();
    panelItemGroups = world.Find("PanelItemGroups");
    btnItemGroup0 = world.Find("BtnItemGroup0");
    btnItemGroup1 = world.Find("BtnItemGroup1");
    panelItems = world.Find("PanelItems");
    btnItem0 = world.Find("BtnItem0");
    if (SceneObject* b0 = btnItem0.Get()) item0LocalPos = LocalPos(*b0);
    btnItem1 = world.Find("BtnItem1");
    if (btnItem0 && btnItem1) itemsButtonsStep = LocalPos(*btnItem1) - LocalPos(*btnItem0);
    if (SceneObject* o = world.Find("ScrollRectItemGroups")) scrollRectItemGroups = o->GetComponent<engine::ScrollRect>();
    if (SceneObject* o = world.Find("ScrollRectItems")) scrollRectItems = o->GetComponent<engine::ScrollRect>();

    PopulateItemGroupsButtons();
    btnItems.push_back(btnItem0);
    btnItems.push_back(btnItem1);
    ResetDressUp();
    screenshotCount = engine::Preferences::GetInt(PREF_SCREENSHOT_NUMBER, 1);
    StartRoutine(BannerRoutine());
}

void GameDressUp::OnEnable() {
    if (TouchScreen* touch = touchScreen.Get(); touch && _touchDownListener == 0)
        _touchDownListener = touch->OnTouchDownEvent.AddListener([this](Vector3 p) { HandleOnTouchDownEvent(p); });
    // A screen that turned moves the framing markers; the selected group's framing follows them.
    if (_layoutListener == 0)
        _layoutListener = engine::ScreenShapeLayout::OnLayoutSwitched().AddListener([this] {
            if (doll && GroupAt(selectedItemGroupIndex)) SetCameraParamsForItemGroup(selectedItemGroupIndex);
        });
}

void GameDressUp::OnDisable() {
    if (TouchScreen* touch = touchScreen.Get()) touch->OnTouchDownEvent.RemoveListener(_touchDownListener);
    _touchDownListener = 0;
    engine::ScreenShapeLayout::OnLayoutSwitched().RemoveListener(_layoutListener);
    _layoutListener = 0;
}

void GameDressUp::OnDestroy() {
    StopListeningForScreenshot();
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
    engine::Preferences::SetInt(PREF_FIRST_LAUNCH, 1);
}

engine::Routine GameDressUp::BannerRoutine() {
    co_await engine::WaitForNextFrame();
    if (_adsService) _adsService->ShowBanners();
}

// --- Buttons ---------------------------------------------------------------------------------

EquippableItemGroup* GameDressUp::GroupAt(int index) const {
    if (index < 0 || index >= static_cast<int>(itemGroups.size())) return nullptr;
    return itemGroups[static_cast<std::size_t>(index)].Get();
}

EquippableItem* GameDressUp::ItemInSelectedGroup(int index) const {
    if (index < 0 || index >= static_cast<int>(itemsInSelectedGroup.size())) return nullptr;
    return itemsInSelectedGroup[static_cast<std::size_t>(index)].Get();
}

int GameDressUp::IndexOfItemButton(const SceneObject* button) const {
    return IndexOf(btnItems, button);
}

void GameDressUp::PopulateItemGroupsButtons() {
    const std::size_t n = itemGroups.size();
    SceneObject* group0 = btnItemGroup0.Get();
    SceneObject* group1 = btnItemGroup1.Get();
    const Vector3 step = group0 && group1 ? LocalPos(*group1) - LocalPos(*group0) : Vector3();
    SetPanelSize(panelItemGroups.Get(), step, n);

    btnItemGroups.assign(n, ObjectHandle());
    if (n < 2) {
        SetActive(btnItemGroup1, false);
    } else {
        btnItemGroups[1] = btnItemGroup1;
    }
    if (n > 0)
        btnItemGroups[0] = btnItemGroup0;
    else
        SetActive(btnItemGroup0, false);

    engine::World& world = GetSceneObject()->GetWorld();
    for (std::size_t i = 2; i < n && group0; ++i) {
        SceneObject* copy = world.Instantiate(*group0, panelItemGroups.Get());
        copy->SetName("BtnItemGroup" + std::to_string(i));
        SetLocalPos(*copy, LocalPos(*group0) + step * static_cast<float>(i));
        btnItemGroups[i] = copy;
    }

    for (std::size_t i = 0; i < n; ++i) {
        EquippableItemGroup* group = itemGroups[i].Get();
        if (engine::UiImage* icon = ImageOf(ChildObject(btnItemGroups[i].Get(), 0)))
            icon->sprite = group ? group->icon : nullptr;
    }
}

void GameDressUp::SelectItemGroup(int groupIndex) {
    if (groupIndex < 0 || groupIndex >= static_cast<int>(itemGroups.size())) return;
    if (Locking* locking = Locking::Instance.Get()) {
        locking->StopUnlockFinish();
        locking->index_group = groupIndex;
    }
    selectedItemGroupIndex = groupIndex;
    EquippableItemGroup* group = GroupAt(groupIndex);
    itemsInSelectedGroup = group ? group->items : std::vector<ItemHandle>();

    for (std::size_t i = 0; i < btnItemGroups.size(); ++i)
        if (engine::UiImage* background = ImageOf(btnItemGroups[i].Get()))
            background->sprite = static_cast<int>(i) == groupIndex ? btn_item_group_selected : btn_item_group;

    PopulateItemsButtons();
    SetCameraParamsForItemGroup(groupIndex);
}

void GameDressUp::PopulateItemsButtons() {
    const std::size_t m = itemsInSelectedGroup.size();
    SetPanelSize(panelItems.Get(), itemsButtonsStep, m);
    ScrollToStart(scrollRectItems.Get());

    engine::World& world = GetSceneObject()->GetWorld();
    for (std::size_t i = btnItems.size(); i < m; ++i) {
        SceneObject* original = btnItem0.Get();
        if (!original) break;
        SceneObject* copy = world.Instantiate(*original, panelItems.Get());
        copy->SetName("BtnItem" + std::to_string(i));
        if (SceneObject* badge = ChildObject(copy, 1)) badge->SetName("Lock" + std::to_string(i));
        btnItems.emplace_back(copy);
        SetLocalPos(*copy, item0LocalPos + itemsButtonsStep * static_cast<float>(i));
    }

    for (std::size_t i = 0; i < btnItems.size(); ++i) {
        SceneObject* button = btnItems[i].Get();
        if (!button) continue;
        if (i < m) {
            button->SetActive(true);
            SetLocalPos(*button, item0LocalPos + itemsButtonsStep * static_cast<float>(i));
            UpdateItemBtnImage(static_cast<int>(i));
        } else {
            button->SetActive(false);
        }
    }
    RefreshEquipStateOfItemsPanel();
}

void GameDressUp::UpdateItemBtnImage(int index) {
    if (index < 0 || index >= static_cast<int>(btnItems.size())) return;
    SceneObject* button = btnItems[static_cast<std::size_t>(index)].Get();
    if (!button) return;
    EquippableItem* item = ItemInSelectedGroup(index);

    std::shared_ptr<engine::Sprite> sprite;
    engine::Color color = engine::Color::White();
    if (item) item->GetIcon(sprite, color);
    if (engine::UiImage* icon = ImageOf(ChildObject(button, 0))) {
        icon->sprite = ListPicture(*icon, sprite);
        icon->color = color;
    }

    SceneObject* badge = ChildObject(button, 1);
    if (!badge) return;
    const Locking* locking = Locking::Instance.Get();
    const int group = locking ? locking->index_group : selectedItemGroupIndex;
    if (Locking::IsKeySet(Locking::GroupKey(badge->Name(), group))) {
        badge->SetActive(false);
        return;
    }
    badge->SetActive(item && item->locking);
    badge->GetTransform().SetLocalScale(Vector3::One());
    if (auto* animator = badge->GetComponentInChildren<engine::Animator>(true)) animator->SetBool("StarExit", false);
    if (auto* badgeButton = badge->GetComponent<engine::Button>()) badgeButton->SetEnabled(true);
    if (auto* script = badge->GetComponent<LockItemScript>()) script->DefaultSettings();
}

void GameDressUp::RefreshEquipStateOfItemsPanel() {
    const Doll* worn = doll.Get();
    const std::size_t m = std::min(itemsInSelectedGroup.size(), btnItems.size());
    for (std::size_t i = 0; i < m; ++i) {
        const EquippableItem* item = itemsInSelectedGroup[i].Get();
        if (engine::UiImage* background = ImageOf(btnItems[i].Get()))
            background->sprite = worn && item && worn->HasItemEquipped(item) ? btn_item_equipped : btn_item;
    }
}

void GameDressUp::ClearCloseUpAnimators() {
    SetAnimatorBool(btn_portret.Get(), "portret", false);
    SetAnimatorBool(GetSceneObject(), "camSize", false);
}

void GameDressUp::OnItemGroupBtnPressed(SceneObject* btnItemGroup) {
    const int index = IndexOf(btnItemGroups, btnItemGroup);
    if (index != -1) {
        SelectItemGroup(index);
        const EquippableItemGroup* group = GroupAt(index);
        if (group && group->anim) {
            SetAnimatorBool(btn_portret.Get(), "portret", true);
            if (CamSize* closeUp = CamSize::Instance.Get()) {
                closeUp->portret = false;
                closeUp->BtnPortret();
            }
        } else {
            ClearCloseUpAnimators();
        }
    }
    engine::Preferences::SetInt(PREF_GROUP_INDEX, index);
}

void GameDressUp::OnItemBtnPressed(SceneObject* btnItem) {
    const int index = IndexOfItemButton(btnItem);
    if (EquippableItem* item = ItemInSelectedGroup(index)) ToggleItemEquippedState(item);
    // The last group was the one chosen last.
    if (static_cast<int>(itemGroups.size()) == engine::Preferences::GetInt(PREF_GROUP_INDEX, 0) + 1)
        if (BtnBlur* blur = BtnBlur::Instance.Get()) blur->UnblurElements();
}

bool GameDressUp::CanUnequipItemWithoutReplacement(const EquippableItem& item) const {
    return game::CanUnequipItemWithoutReplacement(item, slotsThatCantBeEmpty);
}

EquippableItem* GameDressUp::WornCopyInSelectedGroup() const {
    const Doll* worn = doll.Get();
    if (!worn) return nullptr;
    for (const ItemHandle& item : itemsInSelectedGroup)
        if (worn->HasItemEquipped(item.Get())) return worn->DisplayedItemOf(item.Get());
    return nullptr;
}

void GameDressUp::ToggleItemEquippedState(EquippableItem* item) {
    if (item)
        if (Doll* d = doll.Get()) game::ToggleItemEquippedState(*d, *item, slotsThatCantBeEmpty);
    RefreshEquipStateOfItemsPanel();
}

void GameDressUp::OnLockBtnPressed(SceneObject* btnItem) {
    if (!btnItem) return;
    const int index = IndexOfItemButton(btnItem->Parent());
    EquippableItem* item = ItemInSelectedGroup(index);
    if (!item) return;
    unlocking_g_o = item->GetSceneObject();
    engine::Log::Info(engine::LogText::Quote(item->GetSceneObject()->Name()));
}

void GameDressUp::OnUnequipItemA(bool wantsToUnequip) {
    SetActive(popupUnequipQ, false);
    if (wantsToUnequip) {
        if (Doll* d = doll.Get()) d->UnequipDisplayedItem(displayedItemToUnequip.Get());
        RefreshEquipStateOfItemsPanel();
    }
    displayedItemToUnequip = nullptr;
}

void GameDressUp::ResetDressUp() {
    SetActive(popupScreenshot, false);
    SetActive(popupUnequipQ, false);
    if (Doll* only = dollInsteadOfSelector.Get())
        StartGameWithDoll(only);
    else
        SetActive(panelDollSelection, true);
}

void GameDressUp::OnBtnResetPressed() {
    if (Doll* d = doll.Get()) GetSceneObject()->GetWorld().Destroy(d->GetSceneObject());
    doll = nullptr;
    ResetDressUp();
    if (_adsService) _adsService->ShowInterstitial(nullptr);
    if (BtnBlur* blur = BtnBlur::Instance.Get()) blur->UnblurElements();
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
    SceneObject* copy = world.Instantiate(*dollTemplate->GetSceneObject());
    doll = copy->GetComponent<Doll>();
    // A new game starts on group 0: its button must be in view, or the strip shows groups of
    // which none is highlighted.
    ScrollToStart(scrollRectItemGroups.Get());
    if (!itemGroups.empty()) SelectItemGroup(0);
    if (Doll* d = doll.Get()) EquipDefaults(*d, itemsEquippedByDefault);
    RefreshEquipStateOfItemsPanel();
}

void GameDressUp::BtnRandomItems() {
    const int n = static_cast<int>(itemGroups.size());
    for (int g = 0; g <= n - 2; ++g) DressedGroups.push_back(g);
    if (n - 1 < 1) return;
    for (int round = 0; round < n - 1 && !DressedGroups.empty(); ++round) {
        const int position = _randomRange(0, static_cast<int>(DressedGroups.size()));
        const auto at = DressedGroups.begin() + std::clamp(position, 0, static_cast<int>(DressedGroups.size()) - 1);
        const int g = *at;
        SelectItemGroup(g);
        DressedGroups.erase(at);
        const int m = static_cast<int>(itemsInSelectedGroup.size());
        if (m == 0) continue;
        EquippableItem* item = ItemInSelectedGroup(_randomRange(0, m));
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
    shell::ParentalGate::OpenLink(std::string(shell::BuildSettings::PRIVACY_POLICY_URL));
}

void GameDressUp::ClearPref() {
    engine::Preferences::DeleteAll();
    MyAudioSettings::Reload();  // the switches are cached; they are back to their defaults now
}

// --- Tap picking and camera framing ----------------------------------------------------------

void GameDressUp::HandleOnTouchDownEvent(Vector3 tapPos) {
    EquippableItem* result = EquippableItem::GetEquippableItemToWhichSpriteBelongs(GetFrontmostSpriteAtTapPos(tapPos));
    displayedItemToUnequip = result;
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
    const engine::Camera* cam = camera.Get();
    if (!cam) return nullptr;
    const Vector3 world = cam->ScreenToWorldPoint(tapPos);
    return GetFrontmostSpriteFromColliders(engine::Physics2D::OverlapPointAll(world.XY()));
}

engine::SpriteRenderer* GameDressUp::GetFrontmostSpriteFromColliders(const std::vector<engine::Collider2D*>& colliders) {
    engine::SpriteRenderer* best = nullptr;
    for (engine::Collider2D* collider : colliders) {
        if (!collider) continue;
        auto* renderer = collider->GetComponent<engine::SpriteRenderer>();
        if (!renderer) continue;
        // Only the order inside a layer counts; on a tie the earlier collider stays in front.
        if (!best || renderer->sortingOrder > best->sortingOrder) best = renderer;
    }
    return best;
}

void GameDressUp::SetCameraParamsForItemGroup(int groupIndex) {
    const EquippableItemGroup* group = GroupAt(groupIndex);
    const engine::Camera* marker =
        group ? group->GetSceneObject()->GetComponentInChildren<engine::Camera>(true) : nullptr;
    if (!marker)
        LerpCameraToPosAndSize(defaultCameraPos, defaultCameraOrthoSize);
    else
        LerpCameraToPosAndSize(marker->GetTransform().Position(), marker->orthographicSize);
}

void GameDressUp::LerpCameraToPosAndSize(Vector3 reqPos, float reqSize) {
    engine::Camera* cam = camera.Get();
    if (!cam) return;
    // Where the camera is heading counts, not where it happens to be: a group that is framed
    // while a glide to another group runs must still take the camera back.
    const bool gliding = _cameraGlide && IsRoutineRunning(_cameraGlide);
    const Vector3 heading = gliding ? _cameraGlideTarget : cam->GetTransform().Position();
    const float headingSize = gliding ? _cameraGlideTargetSize : cam->orthographicSize;
    const Vector3 d = heading - reqPos;
    if (Vector3::Dot(d, d) < 1e-10f && headingSize == reqSize) return;
    // A new glide takes over from a running one, so the camera ends on the last request.
    if (gliding) StopRoutine(_cameraGlide);
    _cameraGlide = {};
    if (cameraTransitionDurationSec == 0) {
        SetCameraPosAndSize(reqPos, reqSize);
        return;
    }
    _cameraGlideTarget = reqPos;
    _cameraGlideTargetSize = reqSize;
    _cameraGlide = StartRoutine(LerpCameraToPosAndSizeRoutine(reqPos, reqSize));
}

void GameDressUp::SetCameraPosAndSize(Vector3 reqPos, float reqSize) {
    engine::Camera* cam = camera.Get();
    if (!cam) return;
    cam->GetTransform().SetPosition(reqPos);
    cam->orthographicSize = reqSize;
}

engine::Routine GameDressUp::LerpCameraToPosAndSizeRoutine(Vector3 reqPos, float reqSize) {
    const double duration = cameraTransitionDurationSec;
    const double start = engine::Time::GameTime();
    const double end = start + duration;
    engine::Camera* cam = camera.Get();
    if (!cam) co_return;
    const Vector3 p0 = cam->GetTransform().Position();
    const float s0 = cam->orthographicSize;
    while (true) {
        cam = camera.Get();
        if (!cam) co_return;
        const double now = engine::Time::GameTime();
        if (now >= end || duration <= 0) {
            SetCameraPosAndSize(reqPos, reqSize);
            co_return;
        }
        const float t = static_cast<float>(std::clamp((now - start) / duration, 0.0, 1.0));
        SetCameraPosAndSize(p0 + (reqPos - p0) * t, s0 + (reqSize - s0) * t);
        co_await engine::WaitForNextFrame();
    }
}

// --- List arrows -----------------------------------------------------------------------------

void GameDressUp::CorrectScrollPosToWorkAroundOryxBugFor(engine::ScrollRect* scrollRect) {
    const engine::ScrollRect* items = scrollRectItems.Get();
    if (!scrollRect || !items) return;
    const auto* itemsRect = items->GetComponent<engine::RectTransform>();
    if (!itemsRect) return;
    const Vector2 size = itemsRect->Size();
    if (size.x > size.y)
        scrollRect->SetHorizontalNormalizedPosition(
            std::clamp(scrollRect->HorizontalNormalizedPosition(), SCROLL_POS_MIN, SCROLL_POS_MAX));
    else
        scrollRect->SetVerticalNormalizedPosition(
            std::clamp(scrollRect->VerticalNormalizedPosition(), SCROLL_POS_MIN, SCROLL_POS_MAX));
}

void GameDressUp::ScrollList(engine::ScrollRect* scrollRect, Vector2 velocity) {
    if (!scrollRect) return;
    CorrectScrollPosToWorkAroundOryxBugFor(scrollRect);
    scrollRect->SetVelocity(scrollRect->Velocity() + velocity);
}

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
    std::string text = std::string(localized) + "'" + std::string(albumName) + "'";
    if (!release) text += "\n\nFull file path:\n" + std::string(path);
    return text;
}

void GameDressUp::MakeScreenshotToGallery() {
    StartRoutine(MakeScreenshotToGalleryRoutine());
}

engine::Routine GameDressUp::MakeScreenshotToGalleryRoutine() {
    if (_adsService) _adsService->HideBanners();
    SetActive(canvas, false);
    sTimestamp = ScreenshotFileName::GalleryStem(ScreenshotFileName::Timestamp(std::time(nullptr)),
                                                 screenshotsAlbumName, screenshotCount);
    engine::Preferences::SetInt(PREF_SCREENSHOT_NUMBER, screenshotCount);
    const std::string fileName = sTimestamp + ".png";
    co_await engine::WaitForNextFrame();
    SaveScreenshot(fileName);
}

void GameDressUp::SaveScreenshot(const std::string& fileName) {
    engine::World& world = GetSceneObject()->GetWorld();
    engine::ScreenCapture* capture = world.FindObjectOfType<engine::ScreenCapture>();
    if (!capture) capture = GetSceneObject()->AddComponent<engine::ScreenCapture>();

    StopListeningForScreenshot();
    // One guard at a time: a guard left from an earlier save would report a failure later.
    if (_screenshotTimeout) StopRoutine(_screenshotTimeout);
    _screenshotTimeout = {};
    _awaitingScreenshot = true;
    _screenshotSavedId = engine::ScreenCapture::ExportSucceeded().AddListener(
        [this](const std::string& path) { OnScreenshotReported(true, path); });
    _screenshotFailedId = engine::ScreenCapture::ExportFailed().AddListener(
        [this](const std::string& reason) { OnScreenshotReported(false, reason); });
    _screenshotTimeout = StartRoutine(ScreenshotSaveTimeoutRoutine());
    capture->CaptureToGallery(screenshotsAlbumName, fileName);
}

void GameDressUp::StopListeningForScreenshot() {
    engine::ScreenCapture::ExportSucceeded().RemoveListener(std::exchange(_screenshotSavedId, 0));
    engine::ScreenCapture::ExportFailed().RemoveListener(std::exchange(_screenshotFailedId, 0));
    _awaitingScreenshot = false;
}

void GameDressUp::OnScreenshotReported(bool saved, const std::string& pathOrReason) {
    if (!_awaitingScreenshot) return;
    StopListeningForScreenshot();
    if (_screenshotTimeout) StopRoutine(_screenshotTimeout);
    _screenshotTimeout = {};
    SetActive(canvas, true);
    if (saved) {
        OnScreenshotSaved(pathOrReason);
    } else {
        engine::Log::Warning("The screenshot was not saved: " + pathOrReason);
        ReportScreenshotFailed();
    }
}

void GameDressUp::ReportScreenshotFailed() {
    if (_adsService) _adsService->ShowBanners();
    msgLoc = TERM_FAILED;
    ShowScreenshotStatusPopup(engine::Localization::GetTermTranslation(msgLoc));
}

engine::Routine GameDressUp::ScreenshotSaveTimeoutRoutine() {
    co_await engine::WaitForSeconds(SCREENSHOT_SAVE_TIMEOUT_SECONDS);
    // A report arriving after this is ignored: the player has been told already.
    StopListeningForScreenshot();
    _screenshotTimeout = {};
    SetActive(canvas, true);
    ReportScreenshotFailed();
}

void GameDressUp::OnScreenshotSaved(std::string path) {
    if (_adsService) _adsService->ShowBanners();
    msgLoc = TERM_SAVED;
    ShowScreenshotStatusPopup(SavedMessage(engine::Localization::GetTermTranslation(msgLoc), screenshotsAlbumName,
                                           path, shell::GameVersion::RELEASE));
    if (audioMakeScreenshot)
        if (auto* source = GetComponent<engine::AudioSource>()) AudioUtils::PlaySound(source, audioMakeScreenshot);
}

void GameDressUp::ShowScreenshotStatusPopup(std::string msg) {
    SceneObject* popup = popupScreenshot.Get();
    if (!popup) return;
    popup->SetActive(true);
    if (auto* text = popup->GetComponentInChildren<engine::Text>(true)) text->SetText(std::move(msg));
}

void GameDressUp::CloseScreenshotStatusPopup() {
    SetActive(popupScreenshot, false);
    if (_adsService) _adsService->ShowInterstitial(nullptr);
}

}  // namespace game
