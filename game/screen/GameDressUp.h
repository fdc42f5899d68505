#pragma once
// The controller of the dress-up screen, on the main camera's object beside TouchScreen, an
// audio source and the camera's animator.
//
// Sections: designer fields, run-time state, wake-up and buttons, doll and outfit, tap picking
// and camera framing, list arrows, screenshots. The lists (DressUpLists), the camera
// (CameraFraming), tap picking (TapPicker) and the screenshot save step (GallerySaveStep) are
// classes of their own; the operations here forward to them.
//
// Scene anatomy the code relies on: objects named "PanelItemGroups", "BtnItemGroup0",
// "BtnItemGroup1", "PanelItems", "BtnItem0", "BtnItem1", "ScrollRectItemGroups" and
// "ScrollRectItems". A group button's own image is its background and child 0 its icon; an item
// button's own image is its background, child 0 its icon and child 1 its lock badge. Group
// buttons call OnItemGroupBtnPressed and item buttons OnItemBtnPressed with their own object.
//
// Preferences: "group_index" (the group button pressed last), "FirstLaunch" (1 after the first
// start), "screenshotNumber".
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/contracts/IAdsService.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/Collider2D.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "game/screen/CameraFraming.h"
#include "game/screen/DressUpLists.h"
#include "game/screen/Game.h"
#include "game/screen/TouchScreen.h"
#include "game/screenshots/GallerySaveStep.h"
#include "game/wardrobe/Doll.h"
#include "game/wardrobe/EquippableItem.h"
#include "game/wardrobe/EquippableItemGroup.h"
#include "game/wardrobe/Slot.h"
#include "shell/external/PortalPageListener.h"
#include "shell/runtime/Event.h"

namespace game {

class GameDressUp : public Game {
    ENGINE_CLASS(GameDressUp, Game)
public:
    using ItemHandle = engine::Handle<EquippableItem>;
    using ObjectHandle = engine::Handle<engine::SceneObject>;
    // A whole number from minInclusive to maxExclusive − 1, uniformly.
    using RandomRange = std::function<int(int minInclusive, int maxExclusive)>;

    static constexpr float SCROLL_ARROW_VELOCITY = DressUpLists::SCROLL_ARROW_VELOCITY;
    static constexpr double SCREENSHOT_SAVE_TIMEOUT_SECONDS = GallerySaveStep::SAVE_TIMEOUT_SECONDS;

    // --- Designer fields
    std::string screenshotsAlbumName = "Dress Up";            // gallery album of the screenshots
    ObjectHandle panelDollSelection;                          // the player picks a doll there; may be null
    engine::Handle<Doll> dollInsteadOfSelector;               // when set, always this doll, no selection
    std::vector<engine::Handle<EquippableItemGroup>> itemGroups;  // in button order
    std::shared_ptr<engine::Sprite> btn_item;                 // item button background, not worn
    std::shared_ptr<engine::Sprite> btn_item_equipped;        // item button background, worn
    std::shared_ptr<engine::Sprite> btn_item_group;           // group button background, not selected
    std::shared_ptr<engine::Sprite> btn_item_group_selected;  // group button background, selected
    std::vector<ItemHandle> itemsEquippedByDefault;           // every doll wears them at start
    std::vector<Slot> slotsThatCantBeEmpty;                   // the player never leaves them empty
    ObjectHandle popupScreenshot;                             // screenshot status popup
    ObjectHandle canvas;                                      // the interface, hidden during a capture
    std::shared_ptr<engine::AudioClip> audioMakeScreenshot;   // shutter sound
    ObjectHandle popupUnequipQ;                               // asks whether to take a worn item off
    engine::Handle<engine::UiImage> imgItemToUnequip;         // the item's icon in that popup
    float cameraTransitionDurationSec = 0.5f;                 // game seconds of a camera glide; 0 jumps
    ObjectHandle btn_portret;                                 // close-up button; animator bool "portret"
    std::vector<ItemHandle> itemsInSelectedGroup;             // run-time: the selected group's items

    // --- Run-time state
    std::vector<int> DressedGroups;  // work list of the random outfit
    engine::Handle<TouchScreen> touchScreen;  // linked from this object
    engine::Handle<Doll> doll;                // null before a doll is chosen and after a reset
    int selectedItemGroupIndex = -1;
    ObjectHandle panelItemGroups, btnItemGroup0, btnItemGroup1;
    std::vector<ObjectHandle> btnItemGroups;  // index = group index
    ObjectHandle panelItems, btnItem0, btnItem1;
    engine::Handle<engine::ScrollRect> scrollRectItemGroups, scrollRectItems;
    std::vector<ObjectHandle> btnItems;  // every item button made so far; only grows
    engine::Vector3 item0LocalPos;
    engine::Vector3 itemsButtonsStep;  // from BtnItem0 to BtnItem1, local units
    ItemHandle displayedItemToUnequip;  // the live copy the unequip popup asks about
    engine::Handle<engine::Camera> camera;
    engine::Vector3 defaultCameraPos{0, 0, -10};  // framing of groups without their own
    float defaultCameraOrthoSize = 8;
    // The object of the item template whose lock dialog is open.
    static inline ObjectHandle unlocking_g_o;
    std::string msgLoc;  // localisation term of the screenshot status
    std::string sTimestamp;
    int screenshotCount = 1;

    ads::IAdsService* _adsService = nullptr;  // injected
    shell::PortalPageListener* _portalPage = nullptr;  // injected; asks the page on web-portal builds

    GameDressUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- Buttons and operations
    void StartGameWithDoll(Doll* dollTemplate);
    void OnItemGroupBtnPressed(engine::SceneObject* btnItemGroup);
    void OnItemBtnPressed(engine::SceneObject* btnItem);
    void ToggleItemEquippedState(EquippableItem* item);
    void OnLockBtnPressed(engine::SceneObject* btnItem);
    void OnUnequipItemA(bool wantsToUnequip);
    void OnBtnResetPressed();
    void BtnRandomItems();
    void OnBtnMoreGamesPressed();
    void OnBtnGiveRatingPressed();
    void PrivacyPol();
    void ClearPref();

    void SelectItemGroup(int groupIndex);
    void PopulateItemGroupsButtons();
    void PopulateItemsButtons();
    void UpdateItemBtnImage(int index);
    void RefreshEquipStateOfItemsPanel();
    void ResetDressUp();
    bool CanUnequipItemWithoutReplacement(const EquippableItem& item) const;
    // The live copy of the selected group's worn item; null when that group has nothing on.
    EquippableItem* WornCopyInSelectedGroup() const;

    // --- Tap picking and camera framing
    void HandleOnTouchDownEvent(engine::Vector3 tapPos);
    engine::SpriteRenderer* GetFrontmostSpriteAtTapPos(engine::Vector3 tapPos) const;
    static engine::SpriteRenderer* GetFrontmostSpriteFromColliders(const std::vector<engine::Collider2D*>& colliders);
    void SetCameraParamsForItemGroup(int groupIndex);
    void LerpCameraToPosAndSize(engine::Vector3 reqPos, float reqSize);
    void SetCameraPosAndSize(engine::Vector3 reqPos, float reqSize);
    engine::Routine LerpCameraToPosAndSizeRoutine(engine::Vector3 reqPos, float reqSize);

    // --- List arrows
    void ScrollUpItemGroupsList();
    void ScrollDownItemGroupsList();
    void ScrollLeftItemGroupsList();
    void ScrollRightItemGroupsList();
    void ScrollUpItemsList();
    void ScrollDownItemsList();
    void ScrollLeftItemsList();
    void ScrollRightItemsList();
    void CorrectScrollPosToWorkAroundOryxBugFor(engine::ScrollRect* scrollRect);

    // --- Screenshots
    // Hides the interface and the banners, names the file, then saves the next frame into the
    // album; a save that does not report within 4 game seconds counts as failed.
    void MakeScreenshotToGallery();
    void OnScreenshotSaved(std::string path);
    void ShowScreenshotStatusPopup(std::string msg);
    void CloseScreenshotStatusPopup();
    // The success text: the localised term, the album in quotes and, in development builds, the path.
    static std::string SavedMessage(std::string_view localized, std::string_view albumName, std::string_view path,
                                    bool release);

    // Tests give a fixed sequence; the default draws from a seeded generator.
    void SetRandomRange(RandomRange randomRange);

protected:
    void OnAwake() override;

private:
    static void Reflect(engine::ClassBuilder<GameDressUp>& b);

    engine::Routine InterstitialAtStartRoutine();
    engine::Routine BannerRoutine();
    engine::Routine MakeScreenshotToGalleryRoutine();
    void SaveScreenshot(const std::string& fileName);
    void OnScreenshotReported(bool saved, const std::string& pathOrReason);
    void OnScreenshotTimedOut();
    void ReportScreenshotFailed();
    void ScrollList(engine::ScrollRect* scrollRect, engine::Vector2 velocity);
    // "portret" false on the close-up button, "camSize" false on the camera.
    void ClearCloseUpAnimators();
    EquippableItemGroup* GroupAt(int index) const;
    EquippableItem* ItemInSelectedGroup(int index) const;
    int IndexOfItemButton(const engine::SceneObject* button) const;

    RandomRange _randomRange;
    shell::ListenerId _touchDownListener = 0;
    engine::ListenerId _layoutListener = 0;  // ScreenShapeLayout::OnLayoutSwitched
    CameraFraming _cameraFraming;
    GallerySaveStep _gallerySave;
};

}  // namespace game
