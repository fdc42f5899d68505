/*
 * Builds a working dress-up screen in memory for the test fixtures that derive from it. A test may
 * first set preferences or store rules, then calls Build with the options it wants changed. Build
 * makes dormant objects, wires their fields and click bindings, injects the services and wakes the
 * trees, the camera object last. After that the test drives the screen with Press and Step and
 * reads the outcome through lookups such as Item, ItemButton and Worn. The world owns the scene
 * objects; the fixture keeps plain pointers into it, which Fresh leaves stale until the next
 * Build.
 */
#pragma once
// A small dress-up screen built in code: the camera object with GameDressUp and TouchScreen, a
// canvas with the two lists and their template buttons (bound as the designers bind them), the
// lock dialog with Locking and LoadingReward, a close-up button with CamSize, item groups whose
// items each take the slot of their group's index, and a doll template. The ads service is a
// RecordingAdsService injected by a container, as the scene's installer would.
//
// Screen 1000 × 800 pixels; the camera at (0, 0, −10) with orthographic size 8 shows 20 × 16
// world units, so world (x, y) is at pixel (500 + 50x, 400 + 50y).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineClasses.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/di/DiContainer.h"
#include "engine/input/Input.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Sprite.h"
#include "engine/scene2d/BoxCollider2D.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/GameClasses.h"
#include "game/locks/LoadingReward.h"
#include "game/locks/LockItemScript.h"
#include "game/locks/Locking.h"
#include "game/scene/AudioS.h"
#include "game/scene/BtnBlur.h"
#include "game/scene/ClorChange.h"
#include "game/scene/Loading.h"
#include "game/scene/backg.h"
#include "game/scene/MyAudioSettings.h"
#include "game/screen/CamSize.h"
#include "game/screen/GameDressUp.h"
#include "game/screen/TouchScreen.h"
#include "game/support/RecordingAdsService.h"
#include "game/wardrobe/Doll.h"
#include "game/wardrobe/EquippableItem.h"
#include "game/wardrobe/EquippableItemGroup.h"
#include "game/portal/PortalGamePlay.h"
#include "shell/external/ExternalCmdsService.h"
#include "shell/external/PortalPageListener.h"
#include "support/FreshProcess.h"

namespace dressup_test {

// The view wanted for a group: Build turns it into a switched-off camera under the group. The
// default size 8 equals the main camera's, so a framing with just a position differs from the main
// view in place alone.
struct Framing {
    engine::Vector3 position;
    float size = 8;
};

// What a test may vary; the defaults give two groups of three unlocked items and a doll that
// starts at once. The (group, item) pairs go straight to vector indexing in Item, so both numbers
// must exist in itemsPerGroup, whereas a marker for a missing group is skipped.
struct DressUpOptions {
    // Each value is that group's item count: {2, 4} makes Item0_0, Item0_1 and Item1_0 to Item1_3.
    // An empty vector makes a screen without groups.
    std::vector<int> itemsPerGroup{3, 3};            // one group per entry
    std::vector<std::pair<int, int>> lockedItems;    // (group, item) with `locking` set
    std::vector<game::Slot> slotsThatCantBeEmpty;
    std::vector<std::pair<int, Framing>> markers;    // groups with a framing marker camera
    std::vector<std::pair<int, int>> defaultItems;   // (group, item): itemsEquippedByDefault
    std::vector<std::string> unlockNames;            // objects of Locking's `unlock` list
    bool dollSelector = false;                       // no dollInsteadOfSelector: the panel is shown
    float cameraTransitionDurationSec = 0;           // jumps unless a test wants a glide
    // At 2, a rect at canvas x 120 starts at pixel 240, so the layout in Build, 1000 units wide,
    // then runs past the right edge of the screen.
    float canvasScale = 1;                           // screen pixels per canvas unit
    float tapTolerance = 10;                         // canvas units
    bool pageHosted = false;                         // a portal page hosts the game (PortalGamePlay on the camera)
};

// Call Build once and then act on the screen. A test with several screens needs Fresh between the
// builds, because Build adds to whatever the world and roots already hold.
class DressUpFixture : public test::FreshProcess {
protected:
    // Buttons are 100 wide, so neighbours leave a gap of 50. Expected positions and panel widths
    // are multiples of this: button 3 is at 450, and five buttons need 750.
    static constexpr float STEP_X = 150;  // canvas units between two buttons of a list

    // Puts process-wide state to known values before a screen exists. Tests that need another
    // start, such as a stored FirstLaunch or loading still under way, change it after this and
    // before Build.
    void SetUp() override {
        engine::RegisterEngineClasses();
        game::RegisterGameClasses();
        engine::Preferences::DeleteAll();
        engine::Canvas::SetScreenSizeOverride(engine::Vector2(1000, 800));
        engine::Localization::SetLanguage("en");
        game::MyAudioSettings::Reload();
        // Loading counts as finished by default, so start-up steps that wait for it can run in the
        // first frame stepped.
        game::Loading::loadReady = true;
    }
    // Starts over in a new world of a fresh process, for tests that build several screens.
    void Fresh() {
        // Takes the old screen down in order of dependence: the container was built from the world
        // and goes first. The ads recorder is not reset here, so its counts run on and a test that
        // uses Fresh compares differences.
        TearDown();
        container.reset();
        world.reset();
        // These point into the world just destroyed; if they stayed, the next Build would inject
        // and wake dead objects.
        roots.clear();
        RestartProcess();
        world = std::make_unique<engine::World>();
        SetUp();
    }
    // Both settings belong to the process and not to this object, so they would otherwise outlive
    // the test.
    void TearDown() override {
        engine::Canvas::SetScreenSizeOverride(std::nullopt);
        game::Loading::loadReady = false;
    }

    // One controller serves the camera, the badge stars, the portret button and the lock dialog,
    // so it holds the parameters of them all. Its single state has no clip: the parameters are
    // what a test reads back.
    static std::shared_ptr<engine::AnimatorController> Controller() {
        auto c = std::make_shared<engine::AnimatorController>();
        for (const char* p : {"camSize", "portret", "StarExit", "inDownload"}) c->AddParameter(p);
        c->AddState("Idle", nullptr);
        return c;
    }
    // Generated sprites have no name; tests tell them apart by identity.
    static std::shared_ptr<engine::Sprite> NewSprite() {
        return engine::Sprite::FromImage(std::make_shared<engine::Image>(2, 2, engine::Color32{255, 255, 255, 255}));
    }

    // The object stays asleep until Build wakes its tree, so components can be added and fields
    // set before any wake-up code runs. Parentless objects are noted in roots; children are
    // reached through their root. A template is left out, so Build neither injects nor wakes it.
    engine::SceneObject* Make(const std::string& name, engine::SceneObject* parent = nullptr, bool asTemplate = false) {
        engine::SceneObject* o = world->CreateDormantObject(name, parent, asTemplate);
        if (!parent && !asTemplate) roots.push_back(o);
        return o;
    }
    // Point anchors at the parent's bottom-left corner, pivot bottom-left: (x, y, width, height).
    engine::RectTransform* MakeRect(const std::string& name, engine::SceneObject* parent, engine::Rect r) {
        engine::SceneObject* o = Make(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        // With both anchors on one point, the size delta is the plain width and height, and the
        // anchored position is the offset of the lower left corner: {150, 0, 100, 100} covers x
        // 150 to 250 of the parent.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({r.x, r.y});
        rt->SetSizeDelta({r.width, r.height});
        return rt;
    }
    engine::UiImage* MakeImage(const std::string& name, engine::SceneObject* parent, engine::Rect r) {
        return MakeRect(name, parent, r)->GetSceneObject()->AddComponent<engine::UiImage>();
    }
    // Rect, image and button end up on one object, so a button's background is the UiImage beside
    // it, which is what Background reads.
    engine::Button* MakeButton(const std::string& name, engine::SceneObject* parent, engine::Rect r) {
        return MakeImage(name, parent, r)->GetSceneObject()->AddComponent<engine::Button>();
    }
    // The third part of the call is the button's own object, passed as the argument; that is how a
    // handler shared by many buttons knows which one was pressed. The operation is a string, so a
    // misspelt name still compiles.
    static void Bind(engine::Button* button, engine::Component* target, const std::string& op) {
        button->onClick.AddPersistentCall(
            {engine::Handle<engine::Object>(target), op, engine::Handle<engine::Object>(button->GetSceneObject())});
    }

    // Needs screen and locking to be set, as both are bound here. The order of children counts:
    // the icon must be child 0 and the badge child 1, since Badge and the icon checks in the tests
    // go by index.
    void MakeItemButton(const std::string& name, const std::string& badgeName, engine::SceneObject* panel, float x) {
        engine::Button* button = MakeButton(name, panel, {x, 0, 100, 100});
        Bind(button, screen, "OnItemBtnPressed");
        MakeImage("Icon", button->GetSceneObject(), {10, 10, 80, 80});
        // Fills the upper right corner of the 100 × 100 button, from 70 to 100 on both axes.
        engine::Button* badge = MakeButton(badgeName, button->GetSceneObject(), {70, 70, 30, 30});
        Bind(badge, locking, "BtnLock");
        Bind(badge, screen, "OnLockBtnPressed");
        engine::SceneObject* star = Make("Star", badge->GetSceneObject());
        star->AddComponent<engine::Animator>()->controller = controller;
        badge->GetSceneObject()->AddComponent<game::LockItemScript>()->icon = star;
    }

    // Hands the test a default set to edit, so it names just the fields it cares about.
    void Build(const std::function<void(DressUpOptions&)>& configure) {
        DressUpOptions o;
        configure(o);
        Build(o);
    }
    void Build() { Build(DressUpOptions{}); }
    // Works in phases that can't be swapped: wire dormant objects, complete the container, inject,
    // wake. Within the wiring, the members are set as their parts are made, so later parts can
    // bind to earlier ones.
    void Build(const DressUpOptions& o) {
        controller = Controller();
        // Filled again below, one per group; old entries would shift the indices the tests use.
        groupIcons.clear();

        // The camera object comes first so that the buttons can bind to its screen.
        engine::SceneObject* cameraObject = Make("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        cam = cameraObject->AddComponent<engine::Camera>();
        cam->orthographicSize = 8;
        // Matches the screen size set in SetUp, so camera pixels and canvas pixels share one
        // scale: world (1, 2) is at pixel (550, 500).
        cam->SetPixelSizeOverride(1000, 800);
        cameraObject->AddComponent<engine::Animator>()->controller = controller;
        cameraObject->AddComponent<engine::AudioSource>()->playOnAwake = false;
        touch = cameraObject->AddComponent<game::TouchScreen>();
        touch->tapTolerancePixels = o.tapTolerance;
        screen = cameraObject->AddComponent<game::GameDressUp>();
        screen->cameraTransitionDurationSec = o.cameraTransitionDurationSec;
        screen->slotsThatCantBeEmpty = o.slotsThatCantBeEmpty;
        for (const char* s : {"item", "itemEquipped", "group", "groupSelected"}) sprites[s] = NewSprite();
        screen->btn_item = sprites["item"];
        screen->btn_item_equipped = sprites["itemEquipped"];
        screen->btn_item_group = sprites["group"];
        screen->btn_item_group_selected = sprites["groupSelected"];

        engine::SceneObject* locks = Make("Locks");
        // Both components sit on one object; their dialog fields are filled further down, once the
        // dialog exists.
        locking = locks->AddComponent<game::Locking>();
        reward = locks->AddComponent<game::LoadingReward>();

        engine::SceneObject* eventSystem = Make("EventSystem");
        events = eventSystem->AddComponent<engine::EventSystem>();
        events->SetReadsInput(false);
        events->pixelDragThreshold = 99;

        engine::SceneObject* canvasObject = Make("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->scaleFactor = o.canvasScale;
        // Set here because the canvas did not exist when the camera object was made. Nothing has
        // woken yet, so this is still in time.
        touch->rootUICanvas = canvas;
        screen->canvas = canvasObject;

        // Group list along the bottom, item list above it; both wider than high.
        engine::RectTransform* groupView = MakeRect("ScrollRectItemGroups", canvasObject, {0, 0, 400, 100});
        auto* groupScroll = groupView->GetSceneObject()->AddComponent<engine::ScrollRect>();
        groupScroll->vertical = false;
        // As wide as its view for now; the screen resizes it to one step per group, so five groups
        // give 750 units, 350 more than the view shows.
        engine::RectTransform* groupPanel = MakeRect("PanelItemGroups", groupView->GetSceneObject(), {0, 0, 400, 100});
        groupScroll->content = groupPanel;
        // Two buttons serve any number of groups: the screen copies more from the third group on
        // and hides those it does not need. Its own fields for these buttons and lists are not
        // assigned here, yet they are filled after the wake-up, so keep the names and nesting as
        // they are.
        for (int i = 0; i < 2; ++i) {
            engine::Button* b =
                MakeButton("BtnItemGroup" + std::to_string(i), groupPanel->GetSceneObject(), {STEP_X * i, 0, 100, 100});
            Bind(b, screen, "OnItemGroupBtnPressed");
            MakeImage("Icon", b->GetSceneObject(), {10, 10, 80, 80});
        }
        // Leaves 20 units above the group list, which ends at 100.
        engine::RectTransform* itemView = MakeRect("ScrollRectItems", canvasObject, {0, 120, 400, 100});
        auto* itemScroll = itemView->GetSceneObject()->AddComponent<engine::ScrollRect>();
        itemScroll->vertical = false;
        engine::RectTransform* itemPanel = MakeRect("PanelItems", itemView->GetSceneObject(), {0, 0, 400, 100});
        itemScroll->content = itemPanel;
        // These badge names break the Lock2, Lock3 pattern that copies get, which lets a test see
        // that the templates are not renamed.
        MakeItemButton("BtnItem0", "LockTop", itemPanel->GetSceneObject(), 0);
        MakeItemButton("BtnItem1", "LockSecond", itemPanel->GetSceneObject(), STEP_X);

        engine::SceneObject* unequip = MakeRect("PopupUnequipQ", canvasObject, {600, 600, 300, 150})->GetSceneObject();
        screen->popupUnequipQ = unequip;
        screen->imgItemToUnequip = MakeImage("ItemToUnequip", unequip, {10, 10, 80, 80});
        engine::SceneObject* shot = MakeRect("PopupScreenshot", canvasObject, {600, 400, 300, 150})->GetSceneObject();
        MakeRect("Message", shot, {0, 0, 300, 150})->GetSceneObject()->AddComponent<engine::Text>();
        screen->popupScreenshot = shot;
        // Left active here; whether it stays shown depends on dollInsteadOfSelector, set further
        // down.
        engine::SceneObject* selection = MakeRect("PanelDollSelection", canvasObject, {0, 300, 300, 300})->GetSceneObject();
        screen->panelDollSelection = selection;

        engine::Button* portret = MakeButton("BtnPortret", canvasObject, {900, 700, 100, 100});
        portret->GetSceneObject()->AddComponent<engine::Animator>()->controller = controller;
        camSize = portret->GetSceneObject()->AddComponent<game::CamSize>();
        camSize->cam = cameraObject;
        camSize->icon = portret->GetSceneObject()->GetComponent<engine::UiImage>();
        camSize->im = {NewSprite(), NewSprite()};
        screen->btn_portret = portret->GetSceneObject();
        closeButton = MakeButton("BtnClose", canvasObject, {900, 580, 100, 100});
        Bind(closeButton, screen, "OnClosePressed");
        moreGamesButton = MakeButton("BtnMoreGames", canvasObject, {780, 580, 100, 100});
        Bind(moreGamesButton, screen, "OnBtnMoreGamesPressed");

        engine::SceneObject* dialog = MakeRect("LockDialog", canvasObject, {300, 300, 400, 200})->GetSceneObject();
        dialog->AddComponent<engine::Animator>()->controller = controller;
        // Locking and LoadingReward get the same object, so both act on one dialog.
        locking->lockDialog = dialog;
        reward->dialog = dialog;
        reward->btnNo = MakeButton("BtnNo", dialog, {10, 10, 100, 50});
        reward->btnYes = MakeButton("BtnYes", dialog, {290, 10, 100, 50});
        engine::UiImage* fill = MakeImage("Fill", dialog, {10, 100, 380, 20});
        fill->type = engine::ImageType::Filled;
        fill->SetFillAmount(0);
        reward->fillLoading = fill->GetSceneObject();
        engine::SceneObject* question = MakeRect("Question", dialog, {10, 130, 380, 40})->GetSceneObject();
        question->AddComponent<engine::Text>()->SetText("Watch a video to unlock!");
        reward->question = question;
        engine::SceneObject* noReward = MakeRect("NoReward", dialog, {10, 130, 380, 40})->GetSceneObject();
        noReward->AddComponent<engine::Text>();
        // Covers the same rectangle as Question, so it starts hidden or the two texts would
        // overlap.
        noReward->SetActive(false);
        reward->noReward = noReward;

        // Items of group g take slot g and sit at (g, i) in the world; groups are scene objects.
        engine::SceneObject* groupsRoot = Make("Groups");
        for (std::size_t g = 0; g < o.itemsPerGroup.size(); ++g) {
            engine::SceneObject* groupObject = Make("Group" + std::to_string(g), groupsRoot);
            auto* group = groupObject->AddComponent<game::EquippableItemGroup>();
            groupIcons.push_back(NewSprite());
            group->icon = groupIcons.back();
            for (int i = 0; i < o.itemsPerGroup[g]; ++i) {
                engine::SceneObject* itemObject = Make("Item" + std::to_string(g) + "_" + std::to_string(i), groupObject);
                itemObject->GetTransform().SetPosition({static_cast<float>(g), static_cast<float>(i), 0});
                auto* item = itemObject->AddComponent<game::EquippableItem>();
                // A group's items share one slot, so putting one on displaces another: with
                // Item0_0 worn, pressing the button of Item0_1 swaps them.
                item->neededSlots = {static_cast<game::Slot>(g)};
                // Not white, so a button that shows the plain sprite in white can be told from one
                // that used this tint.
                item->iconColor = engine::Color(0.5f, 0.25f, 1, 1);
                auto* renderer = itemObject->AddComponent<engine::SpriteRenderer>();
                renderer->sprite = NewSprite();
                renderer->sortingOrder = 1;
                // The boxes are smaller than the spacing of 1 unit, so neighbours leave a gap of
                // 0.2. Item1_2 at world (1, 2) covers pixels 530 to 570 across and 480 to 520 up.
                itemObject->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 0.8f});
                // The order of adding becomes the item's index, which Item and the options rely
                // on.
                group->items.emplace_back(item);
            }
            for (const auto& [markerGroup, framing] : o.markers) {
                // Several entries may name the same group, and each adds a marker of its own.
                if (markerGroup != static_cast<int>(g)) continue;
                engine::SceneObject* marker = Make("Framing", groupObject);
                marker->GetTransform().SetPosition(framing.position);
                auto* markerCamera = marker->AddComponent<engine::Camera>();
                markerCamera->orthographicSize = framing.size;
                // Switched off because it just carries a framing and must not render as a second
                // camera.
                markerCamera->SetEnabled(false);
            }
            screen->itemGroups.emplace_back(group);
        }
        // Item looks through screen->itemGroups, so this must come after the groups are made. It
        // must also come before the wake-up, which already starts the game when a fixed doll is
        // given.
        for (const auto& [g, i] : o.lockedItems) Item(g, i)->locking = true;
        for (const auto& [g, i] : o.defaultItems) screen->itemsEquippedByDefault.emplace_back(Item(g, i));
        for (const std::string& name : o.unlockNames) locking->unlock.emplace_back(Make(name, canvasObject));

        // The background the blur toggle swaps, and the tint sliders' panel.
        engine::SceneObject* background = Make("Background");
        background->AddComponent<game::backg>();
        background->AddComponent<engine::SpriteRenderer>()->sortingOrder = -20;
        auto* backs = background->AddComponent<game::AudioS>();
        for (const char* name : {"Sharp", "Blurred"})
            backs->backs.emplace_back(Make(name, background)->AddComponent<engine::SpriteRenderer>());
        engine::SceneObject* tools = Make("Tools");
        blur = tools->AddComponent<game::BtnBlur>();
        tint = tools->AddComponent<game::ClorChange>();
        tint->panel_sliders = MakeRect("PanelSliders", canvasObject, {0, 600, 200, 200})->GetSceneObject();

        // The screen plays with a copy of this object, so screen->doll is never the component kept
        // here.
        engine::SceneObject* dollTemplate = Make("Doll", nullptr, true);
        auto* dollComponent = dollTemplate->AddComponent<game::Doll>();
        if (!o.dollSelector) screen->dollInsteadOfSelector = dollComponent;
        // Kept with the selector on as well: the test then passes it to StartGameWithDoll.
        dollTemplateComponent = dollComponent;

        // The page's channel and listener, as the framework's installer binds them.
        engine::SceneObject* channelObject = Make("ExternalCmdsService");
        externalCmds = channelObject->AddComponent<shell::ExternalCmdsService>();
        portalPage = Make("PortalPageListener")->AddComponent<shell::PortalPageListener>();
        portalPage->pageHosted = o.pageHosted;
        portalPage->_externalCmdsService = externalCmds;
        if (o.pageHosted) cameraObject->AddComponent<game::PortalGamePlay>();

        container = std::make_unique<engine::DiContainer>(*world);
        // Binds the fixture's own member, so a test reads the very recorder the game calls.
        container->Bind<ads::IAdsService>().FromInstance(&ads);
        container->Bind<shell::PortalPageListener>().FromInstance(portalPage);
        container->Bind<shell::IExternalCmdsService>().FromInstance(externalCmds);
        container->CompleteInstallation();
        // Injection goes through all roots before the first wake-up, so no component in them wakes
        // without its services.
        for (engine::SceneObject* root : roots) container->InjectTree(*root);
        // The lock controller and the interface wake before the screen, as in the scene file.
        for (engine::SceneObject* root : roots)
            if (root != cameraObject) world->Wake(*root);
        game::backg::BG = background;  // as its Start will
        world->Wake(*cameraObject);
        portalPage->Initialize();  // the initialise pass; nothing without a page
    }

    void Step(double seconds = 0.25) {
        // A new input frame begins ahead of the world's. A test that feeds a key therefore can't
        // feed it and then call Step; it calls BeginFrame, feeds the key and steps the world
        // itself.
        engine::Input::BeginFrame();
        world->Step(seconds);
    }

    // Neither index is checked here. Groups stand in the order of itemsPerGroup.
    game::EquippableItem* Item(int group, int index) const {
        return screen->itemGroups[static_cast<std::size_t>(group)]->items[static_cast<std::size_t>(index)].Get();
    }
    // The list never shrinks, so after a switch to a smaller group a high index gives a hidden
    // button left from a larger one.
    engine::SceneObject* ItemButton(int index) const {
        return screen->btnItems[static_cast<std::size_t>(index)].Get();
    }
    engine::SceneObject* Badge(int index) const {
        return ItemButton(index)->GetTransform().GetChild(1)->GetSceneObject();
    }
    engine::SceneObject* GroupButton(int index) const {
        return screen->btnItemGroups[static_cast<std::size_t>(index)].Get();
    }
    static std::shared_ptr<engine::Sprite> Background(engine::SceneObject* button) {
        return button->GetComponent<engine::UiImage>()->sprite;
    }
    // Presses a control through its click binding, as the event system does.
    static void Press(engine::SceneObject* button) { button->GetComponent<engine::Button>()->Press(); }
    // Also false while there is no doll, so a test that expects an item not to be worn should make
    // sure a doll exists.
    bool Worn(int group, int index) const { return screen->doll && screen->doll->HasItemEquipped(Item(group, index)); }
    // Pixel position of a world point on the 1000 × 800 screen.
    engine::Vector3 PixelOf(engine::Vector3 worldPoint) const { return cam->WorldToScreenPoint(worldPoint); }

    // Declared ahead of the container and so destroyed after it, since members go in reverse
    // order.
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    engine::LogCapture log;
    test::RecordingAdsService ads;
    std::unique_ptr<engine::DiContainer> container;
    // Parentless objects in the order they were made, which is the order Build injects them in.
    std::vector<engine::SceneObject*> roots;
    std::shared_ptr<engine::AnimatorController> controller;
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
    std::vector<std::shared_ptr<engine::Sprite>> groupIcons;

    // None of these pointers owns its object: Build sets them, and they stop being valid when the
    // world is replaced.
    engine::Camera* cam = nullptr;
    game::TouchScreen* touch = nullptr;
    game::GameDressUp* screen = nullptr;
    shell::ExternalCmdsService* externalCmds = nullptr;
    shell::PortalPageListener* portalPage = nullptr;
    game::Locking* locking = nullptr;
    game::LoadingReward* reward = nullptr;
    game::CamSize* camSize = nullptr;
    engine::Button* closeButton = nullptr;  // bound to the screen's OnClosePressed
    engine::Button* moreGamesButton = nullptr;  // bound to the screen's OnBtnMoreGamesPressed
    game::Doll* dollTemplateComponent = nullptr;
    engine::EventSystem* events = nullptr;
    engine::Canvas* canvas = nullptr;
    game::BtnBlur* blur = nullptr;
    game::ClorChange* tint = nullptr;
};

}  // namespace dressup_test
