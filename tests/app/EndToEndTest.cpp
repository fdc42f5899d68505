// The shipped game, end to end: the executable's frame loop runs headless on the phone profile
// with the shipped scenes and the demo session of assets/Sessions, and the test watches the world
// at the end of every frame. Checkpoints compare what the player would see (the doll's outfit,
// the chosen group, which panels are open) with what the session's taps mean; at the end the
// preferences, the saved picture and the log are checked. A second test loads the scenes on the
// three device profiles and checks that every control is on screen, clear of the notch and the
// gesture bar, and that no two controls of the heads-up display overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <thread>
#include <chrono>

#include "ads/networks/kidoz/KidozImplementation.h"
#include "ads/networks/oryxads/OryxAdsImplementation.h"
#include "engine/EngineClasses.h"
#include "engine/animation/Animator.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/di/SceneContext.h"
#include "engine/input/Input.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/screenshot/ScreenCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "sdk/world/AdWorld.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"
#include "ads/service/AdsService.h"
#include "debug_tools/CheatService.h"
#include "ads/networks/admob/AdmobImplementation.h"
#include "ads/support/PriorityServer.h"
#include "game/GameClasses.h"
#include "game/locks/Locking.h"
#include "game/scene/BtnBlur.h"
#include "game/scene/ClorChange.h"
#include "game/screen/CamSize.h"
#include "game/screen/GameDressUp.h"
#include "game/wardrobe/Doll.h"
#include "game/wardrobe/EquippableItem.h"
#include "sdk/ump/ConsentInformation.h"
#include "shell/ShellClasses.h"
#include "shell/composition/RegisterCompositionClasses.h"
#include "shell/config/ServerUriProvider.h"

namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

void RegisterEverything(engine::World& world) {
    engine::RegisterEngineClasses();
    shell::RegisterShellClasses();
    shell::RegisterCompositionClasses();
    game::RegisterGameClasses();
    engine::SceneContext::InstallSceneHook(world);
}

// What the player sees at one moment.
struct Seen {
    std::string scene;
    bool hasDoll = false;
    std::string dollName;
    Names worn;  // names of the templates in the doll's slots
    int group = -1;
    Names open;  // the panels and popups shown
    bool closeUp = false;
    bool blur = false;
    std::string screenshotMessage;
    std::string lockedFor;  // the item whose lock dialog was opened last
    bool watchInteractable = true;
    bool consentFormUp = false;
    bool revokeButton = false;  // the consent revoke button is shown
    bool fullscreenAd = false;  // the ads service keeps a full-screen ad
    bool banner = false;        // a banner is on screen
};

bool Shown(const engine::Handle<engine::SceneObject>& o) { return o && o->ActiveInHierarchy(); }

Seen Look(engine::World& world) {
    Seen s;
    s.scene = world.ActiveSceneName();
    s.consentFormUp = sdk::world::AdWorld::Instance().IsConsentFormUp();
    if (engine::SceneObject* revoke = world.Find("BtnConsent")) s.revokeButton = revoke->ActiveInHierarchy();
    auto* screen = world.FindObjectOfType<game::GameDressUp>();
    if (!screen) return s;
    if (game::Doll* doll = screen->doll.Get()) {
        s.hasDoll = true;
        s.dollName = doll->GetSceneObject()->Name();
        for (const auto& item : doll->itemPrefabsForSlots)
            if (item) s.worn.insert(item->GetSceneObject()->Name());
    }
    s.group = screen->selectedItemGroupIndex;
    if (Shown(screen->panelDollSelection)) s.open.insert("doll selection");
    if (Shown(screen->popupUnequipQ)) s.open.insert("unequip");
    if (Shown(screen->popupScreenshot)) s.open.insert("screenshot");
    if (game::Locking* locking = game::Locking::Instance.Get(); locking && Shown(locking->lockDialog))
        s.open.insert("lock dialog");
    if (game::CamSize* closeUp = game::CamSize::Instance.Get()) s.closeUp = closeUp->portret;
    if (game::BtnBlur* blur = game::BtnBlur::Instance.Get()) s.blur = blur->blur;
    if (engine::SceneObject* popup = screen->popupScreenshot.Get())
        if (auto* text = popup->GetComponentInChildren<engine::Text>(true)) s.screenshotMessage = text->GetText();
    if (engine::SceneObject* unlocking = game::GameDressUp::unlocking_g_o.Get()) s.lockedFor = unlocking->Name();
    if (auto* ads = world.FindObjectOfType<ads::AdsService>()) {
        s.fullscreenAd = ads->IsAnyFullscreenAdsShowing();
        s.banner = ads->IsBannerShowed();
    }
    if (engine::SceneObject* watch = world.Find("BtnWatch"))
        if (auto* button = watch->GetComponent<engine::Button>()) s.watchInteractable = button->Interactable();
    return s;
}

struct Checkpoint {
    double time;  // seconds of the session
    std::string what;
    std::function<void(const Seen&)> expect;
};

const Names kStart = {"bg_park", "hair_long", "underwear_top_a", "underwear_shorts_a"};

Names With(Names base, std::initializer_list<const char*> add, std::initializer_list<const char*> remove = {}) {
    for (const char* r : remove) base.erase(r);
    for (const char* a : add) base.insert(a);
    return base;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("pavlette_e2e_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        engine::Platform::ResetForTests();
        // A first start in a fresh process: nothing asked yet, no ad SDK started.
        sdk::world::AdWorld::Instance().ResetForTests();
        ads::AdmobImplementation::ResetStateForTests();
        ads::KidozImplementation::ResetStateForTests();
        ads::OryxAdsImplementation::ResetStateForTests();
        engine::Localization::SetLanguage("en");
        engine::ScreenCapture::SetGalleryRoot(_dir / "Gallery");
        // The priority download stays on this machine: a loopback server answers with the
        // shipped Google Play file.
        _priorityServer.Answer(200, engine::Resources::LoadText("RemotePriority/remotePriority_gp").value_or(""));
        shell::ServerUriProvider::SetAdConfigUriOverride(_priorityServer.BaseUri());
    }
    void TearDown() override {
        shell::ServerUriProvider::SetAdConfigUriOverride(std::nullopt);
        engine::ScreenCapture::SetGalleryRoot(std::nullopt);
        engine::Localization::Reset();
        engine::Platform::ResetForTests();
        sdk::world::AdWorld::Instance().ResetForTests();
        engine::Input::Reset();
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    fs::path _dir;
    ads::testing::PriorityServer _priorityServer;
};

// The error lines of a run, but those naming priority ids of network adapters this build does
// not have yet (the shipped priority file lists all three).
std::vector<std::string> ErrorsButMissingAdapters(const engine::LogCapture& log) {
    std::vector<std::string> errors;
    for (const std::string& line : log.Texts(engine::LogLevel::Error)) {
        const bool missingAdapter = line.rfind("RemotePriority - RemotePriority ERROR: '", 0) == 0 &&
                                    line.find("' is not finded in implementations!") != std::string::npos;
        if (!missingAdapter) errors.push_back(line);
    }
    return errors;
}

TEST_F(EndToEnd, DemoSessionDressesTheDollAndLeavesItsTraces) {
    // The random outfit always takes the first candidate, so the session's outcome is fixed:
    // each group but the last, in order, puts on its first item.
    const std::vector<Checkpoint> checkpoints = {
        {5.5, "the loading bar has run; the doll selection waits",
         [](const Seen& s) {
             EXPECT_EQ(s.scene, "GameDressUp");
             EXPECT_FALSE(s.hasDoll);
             EXPECT_EQ(s.open, Names{"doll selection"});
         }},
        {6.8, "the first start asks for consent over the game",
         [](const Seen& s) {
             EXPECT_TRUE(s.consentFormUp);
             EXPECT_TRUE(s.revokeButton) << "consent is required, so the choice can be changed";
         }},
        {7.5, "the player consented",
         [](const Seen& s) {
             EXPECT_FALSE(s.consentFormUp);
             EXPECT_EQ(sdk::ump::ConsentInformation::ConsentStatus(), sdk::ump::ConsentStatus::Obtained);
             EXPECT_TRUE(s.revokeButton);
             EXPECT_EQ(s.open, Names{"doll selection"}) << "the tap on the form went no further";
         }},
        {9.0, "Lily with the screen's and her own defaults",
         [](const Seen& s) {
             EXPECT_EQ(s.dollName, "Lily(Clone)");
             EXPECT_EQ(s.worn, kStart);
             EXPECT_EQ(s.group, 0);
             EXPECT_TRUE(s.open.empty());
         }},
        {10.8, "the ponytail replaces the long hair",
         [](const Seen& s) { EXPECT_EQ(s.worn, With(kStart, {"hair_ponytail"}, {"hair_long"})); }},
        {14.4, "a T-shirt and a cardigan in the tops group",
         [](const Seen& s) {
             EXPECT_EQ(s.group, 1);
             EXPECT_EQ(s.worn, With(kStart, {"hair_ponytail", "top_tshirt_star", "jacket_cardigan"}, {"hair_long"}));
         }},
        {16.8, "the two-slot dress takes the T-shirt's place",
         [](const Seen& s) {
             EXPECT_EQ(s.group, 2);
             EXPECT_EQ(s.worn, With(kStart, {"hair_ponytail", "jacket_cardigan", "dress_summer"}, {"hair_long"}));
         }},
        {18.0, "jeans take the whole dress off",
         [](const Seen& s) {
             EXPECT_EQ(s.worn, With(kStart, {"hair_ponytail", "jacket_cardigan", "bottom_jeans"}, {"hair_long"}));
         }},
        {19.2, "and come off again",
         [](const Seen& s) { EXPECT_EQ(s.worn, With(kStart, {"hair_ponytail", "jacket_cardigan"}, {"hair_long"})); }},
        {21.4, "sneakers on",
         [](const Seen& s) {
             EXPECT_EQ(s.group, 3);
             EXPECT_TRUE(s.worn.count("shoes_sneakers"));
         }},
        {22.5, "a tap on the sneakers asks to take them off",
         [](const Seen& s) { EXPECT_EQ(s.open, Names{"unequip"}); }},
        {24.0, "yes: they are gone",
         [](const Seen& s) {
             EXPECT_TRUE(s.open.empty());
             EXPECT_FALSE(s.worn.count("shoes_sneakers"));
         }},
        {25.8, "the random outfit",
         [](const Seen& s) {
             EXPECT_EQ(s.worn, With(kStart,
                                    {"hair_short", "jacket_cardigan", "top_tshirt_star", "bottom_jeans", "shoes_sneakers",
                                     "hat_cap", "bag_handbag"},
                                    {"hair_long"}));
             EXPECT_EQ(s.group, 5);  // the last group visited; the backgrounds are never visited
         }},
        {27.0, "the hats group switches the close-up on",
         [](const Seen& s) {
             EXPECT_EQ(s.group, 4);
             EXPECT_TRUE(s.closeUp);
         }},
        {28.5, "the crown's lock badge opens the lock dialog",
         [](const Seen& s) {
             EXPECT_EQ(s.open, Names{"lock dialog"});
             EXPECT_EQ(s.lockedFor, "hat_crown");
         }},
        {32.0, "waiting for a rewarded ad",
         [](const Seen& s) {
             EXPECT_EQ(s.open, Names{"lock dialog"});
             EXPECT_FALSE(s.watchInteractable);
         }},
        {39.4, "no network ad came: the house reward window is up instead of the banner",
         [](const Seen& s) {
             EXPECT_TRUE(s.fullscreenAd);
             EXPECT_FALSE(s.banner);
         }},
        {40.0, "the house ad was skipped: the dialog is gone and nothing was unlocked",
         [](const Seen& s) {
             EXPECT_FALSE(s.fullscreenAd);
             EXPECT_TRUE(s.banner);
             EXPECT_TRUE(s.open.empty());
             EXPECT_TRUE(s.watchInteractable);
             EXPECT_FALSE(s.worn.count("hat_crown"));
         }},
        {42.0, "the picture was saved",
         [](const Seen& s) {
             EXPECT_EQ(s.open, Names{"screenshot"});
             EXPECT_EQ(s.screenshotMessage.rfind("Picture saved: 'Dress Up'", 0), 0u) << s.screenshotMessage;
         }},
        {44.9, "its popup is closed, and a house interstitial follows",
         [](const Seen& s) {
             EXPECT_TRUE(s.open.empty());
             EXPECT_TRUE(s.fullscreenAd);
         }},
        {45.2, "the interstitial was skipped: the banner is back",
         [](const Seen& s) {
             EXPECT_FALSE(s.fullscreenAd);
             EXPECT_TRUE(s.banner);
         }},
        {46.5, "the background is blurred", [](const Seen& s) { EXPECT_TRUE(s.blur); }},
    };

    engine::AppOptions options;
    options.headless = true;
    options.device = "phone";
    options.dataDir = (_dir / "data").string();
    options.inputScript = (engine::Resources::AssetsDir() / "Sessions" / "demo.json").string();
    options.seconds = 47;
    // No network fills, so the session's ads are the house ads it taps through.
    ASSERT_TRUE(sdk::world::AdWorld::Instance().Use("no-fill"));
    options.fixedStep = 1.0 / 30.0;

    engine::LogCapture log;
    std::size_t next = 0;
    long frames = 0;
    bool priorityDone = false;
    bool randomFixed = false;
    engine::ApplicationConfig config;
    config.startScene = "Loading";
    config.setup = RegisterEverything;
    config.afterFrame = [&](engine::World& world) {
        const double now = static_cast<double>(++frames) * options.fixedStep;
        // The loop runs far faster than real time; a picture being written in the background
        // is given the real time it needs, as it would have on a device.
        engine::ScreenCapture::WaitForPendingSaves();
        // Likewise the priority download: frames keep real time until it has ended, so that its
        // one-second soft time-out (on game time) means what it means on a device.
        if (!priorityDone && world.FindObjectOfType<ads::AdsService>()) {
            priorityDone = log.Contains(engine::LogLevel::Info, "RemotePriority.Process DONE");
            if (!priorityDone) std::this_thread::sleep_for(std::chrono::duration<double>(options.fixedStep));
        }
        if (!randomFixed)
            if (auto* screen = world.FindObjectOfType<game::GameDressUp>()) {
                screen->SetRandomRange([](int minInclusive, int) { return minInclusive; });
                randomFixed = true;
            }
        while (next < checkpoints.size() && now + 1e-9 >= checkpoints[next].time) {
            SCOPED_TRACE("at " + std::to_string(checkpoints[next].time) + " s: " + checkpoints[next].what);
            checkpoints[next].expect(Look(world));
            ++next;
        }
    };

    ASSERT_EQ(engine::Application::Run(options, config), 0);
    engine::ScreenCapture::WaitForPendingSaves();
    EXPECT_EQ(next, checkpoints.size()) << "the session ended before every checkpoint";

    EXPECT_EQ(engine::Preferences::GetInt("FirstLaunch", 0), 1);
    EXPECT_EQ(engine::Preferences::GetInt("group_index", -1), 4);
    EXPECT_FALSE(engine::Preferences::HasKey("Lock1Group4")) << "a reward that was not earned unlocked the crown";
    EXPECT_FALSE(engine::Preferences::HasKey("Lock1"));

    std::vector<fs::path> pictures;
    for (const auto& e : fs::recursive_directory_iterator(_dir / "Gallery"))
        if (e.path().extension() == ".png") pictures.push_back(e.path());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].parent_path().filename(), "Dress Up");

    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "hat_crown"));  // the badge told which item it locks
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "N =  / Background"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "RemotePriority.Process DONE"));
    EXPECT_EQ(ErrorsButMissingAdapters(log), std::vector<std::string>{});
}

// Every control the player can press, on each device the game is tried on.
TEST_F(EndToEnd, ControlsStayOnScreenAndApartOnEveryDevice) {
    engine::AudioDevice::OpenSilent();
    for (const char* device : {"phone", "phone-notch", "tablet"}) {
        SCOPED_TRACE(device);
        ASSERT_TRUE(engine::Platform::SetDeviceProfile(device));
        engine::LogCapture log;
        engine::World world;
        RegisterEverything(world);
        ASSERT_TRUE(world.LoadScene("GameDressUp"));
        world.Step(1.0 / 60.0);
        world.Step(1.0 / 60.0);
        // The loopback priority file may already have arrived, naming adapters not built yet.
        EXPECT_EQ(ErrorsButMissingAdapters(log), std::vector<std::string>{});

        const engine::Rect safe = engine::Platform::SafeArea();
        engine::SceneObject* hud = world.Find("Hud");
        ASSERT_NE(hud, nullptr);
        // The buttons outside the two lists, and the lists' windows (their buttons scroll inside).
        std::vector<std::pair<std::string, engine::Rect>> controls;
        auto add = [&](engine::SceneObject* o) {
            const engine::Rect r = o->GetComponent<engine::RectTransform>()->GetScreenRect();
            controls.emplace_back(o->Name(), r);
            EXPECT_GE(r.XMin(), safe.XMin() - 0.5f) << o->Name();
            EXPECT_LE(r.XMax(), safe.XMax() + 0.5f) << o->Name();
            // Insets are converted with the scaler's height ratio, a few pixels off its blend of
            // width and height on tall screens; the bars keep a margin larger than that.
            EXPECT_GE(r.YMin(), safe.YMin() - 8) << o->Name();
            EXPECT_LE(r.YMax(), safe.YMax() + 8) << o->Name();
        };
        for (engine::ScrollRect* list : hud->GetComponentsInChildren<engine::ScrollRect>()) add(list->GetSceneObject());
        for (engine::Button* b : hud->GetComponentsInChildren<engine::Button>())
            if (!b->GetSceneObject()->GetComponentInParent<engine::ScrollRect>()) add(b->GetSceneObject());
        ASSERT_EQ(controls.size(), 17u);  // 7 at the top, 4 at the side, 4 arrows, 2 lists
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const engine::Rect& a = controls[i].second;
                const engine::Rect& b = controls[j].second;
                const bool overlap = a.XMin() < b.XMax() - 1 && b.XMin() < a.XMax() - 1 && a.YMin() < b.YMax() - 1 &&
                                     b.YMin() < a.YMax() - 1;
                EXPECT_FALSE(overlap) << controls[i].first << " and " << controls[j].first << " overlap";
            }
    }
    engine::AudioDevice::Close();
}

TEST_F(EndToEnd, TheLoadingScreenKeepsItsBarOffThePictureOnEveryDevice) {
    // The emblem (the dress on its hanger, in a circle) ends on this row of the 1920-row picture.
    constexpr float EMBLEM_BOTTOM_ROW = 1310;
    for (const char* device : {"phone", "phone-notch", "tablet", "desktop"}) {
        SCOPED_TRACE(device);
        ASSERT_TRUE(engine::Platform::SetDeviceProfile(device));
        engine::World world;
        RegisterEverything(world);
        ASSERT_TRUE(world.LoadScene("Loading"));
        world.Step(1.0 / 60.0);
        engine::Canvas::ForceUpdateCanvases(world);
        auto screenRect = [&](const char* name) {
            engine::SceneObject* o = world.Find(name);
            EXPECT_NE(o, nullptr) << name;
            return o ? o->GetComponent<engine::RectTransform>()->GetScreenRect() : engine::Rect{};
        };
        const engine::Rect picture = screenRect("Background");
        const engine::Rect bar = screenRect("ProgressFrame");
        const engine::Rect label = screenRect("LoadingText");
        const float screenW = static_cast<float>(engine::Platform::ScreenWidth());
        const float screenH = static_cast<float>(engine::Platform::ScreenHeight());
        // The whole picture is on screen, in its own shape.
        EXPECT_GE(picture.XMin(), -0.5f);
        EXPECT_LE(picture.XMax(), screenW + 0.5f);
        EXPECT_GE(picture.YMin(), -0.5f);
        EXPECT_LE(picture.YMax(), screenH + 0.5f);
        EXPECT_NEAR(picture.width / picture.height, 1080.f / 1920.f, 0.002f);
        // Screen y grows upwards: the emblem's bottom edge is this far above the picture's.
        const float emblemBottom = picture.YMin() + picture.height * (1 - EMBLEM_BOTTOM_ROW / 1920);
        EXPECT_LT(bar.YMax(), emblemBottom) << "the bar covers the dress";
        EXPECT_LT(label.YMax(), bar.YMin() + 1) << "the label overlaps the bar";
        EXPECT_GE(label.YMin(), 0) << "the label leaves the screen";
    }
}

TEST_F(EndToEnd, TheOpenTintPanelLeavesBothListsUsableOnEveryDevice) {
    engine::AudioDevice::OpenSilent();
    for (const char* device : {"phone", "phone-notch", "tablet", "desktop"}) {
        SCOPED_TRACE(device);
        ASSERT_TRUE(engine::Platform::SetDeviceProfile(device));
        engine::World world;
        RegisterEverything(world);
        ASSERT_TRUE(world.LoadScene("GameDressUp"));
        world.Step(1.0 / 60.0);
        world.Step(1.0 / 60.0);
        game::ClorChange* tint = game::ClorChange::Instance.Get();
        ASSERT_NE(tint, nullptr);
        tint->BtnChangeColor();
        world.Step(1.0 / 60.0);
        engine::Canvas::ForceUpdateCanvases(world);
        ASSERT_TRUE(tint->panel_sliders->ActiveInHierarchy());

        // No control of the two lists lies under the panel: a press there does not land on it.
        engine::SceneObject* panel = tint->panel_sliders.Get();
        auto inPanel = [&](engine::SceneObject* o) {
            for (; o; o = o->GetTransform().Parent() ? o->GetTransform().Parent()->GetSceneObject() : nullptr)
                if (o == panel) return true;
            return false;
        };
        int checked = 0;
        for (const char* list : {"GroupStrip", "ItemColumn"}) {
            engine::SceneObject* root = world.Find(list);
            ASSERT_NE(root, nullptr) << list;
            for (engine::Button* b : root->GetComponentsInChildren<engine::Button>()) {
                if (!b->GetSceneObject()->ActiveInHierarchy()) continue;
                const engine::Rect r = b->GetComponent<engine::RectTransform>()->GetScreenRect();
                const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
                bool covered = false;
                for (const auto& hit : engine::UiRaycaster::RaycastAll(world, centre)) {
                    if (hit.gameObject.Get() == b->GetSceneObject()) break;  // the control comes first
                    covered = covered || inPanel(hit.gameObject.Get());
                }
                EXPECT_FALSE(covered) << b->GetSceneObject()->Name() << " is under the tint panel";
                ++checked;
            }
        }
        EXPECT_GE(checked, 6);
    }
    engine::AudioDevice::Close();
}

// A development build shows the debug tools over the game; none of their areas, hidden or not,
// may take a press meant for a button of the two lists.
TEST_F(EndToEnd, EveryListButtonTakesItsOwnPressWithTheDebugToolsOnEveryDevice) {
    engine::AudioDevice::OpenSilent();
    debug_tools::CheatService::SetDevelopmentBuildOverride(true);
    for (const char* device : {"phone", "phone-notch", "tablet", "desktop"}) {
        SCOPED_TRACE(device);
        ASSERT_TRUE(engine::Platform::SetDeviceProfile(device));
        engine::World world;
        RegisterEverything(world);
        ASSERT_TRUE(world.LoadScene("GameDressUp"));
        world.Step(1.0 / 60.0);
        world.Step(1.0 / 60.0);
        engine::Canvas::ForceUpdateCanvases(world);
        auto* tools = world.FindObjectOfType<debug_tools::CheatService>(true);
        ASSERT_NE(tools, nullptr);
        ASSERT_TRUE(tools->IsEnabled());
        // The first launch opens the doll choice over everything; the child has chosen.
        auto* screen = world.FindObjectOfType<game::GameDressUp>();
        ASSERT_NE(screen, nullptr);
        if (engine::SceneObject* choice = screen->panelDollSelection.Get()) choice->SetActive(false);

        auto within = [](engine::SceneObject* o, const engine::SceneObject* root) {
            for (; o; o = o->GetTransform().Parent() ? o->GetTransform().Parent()->GetSceneObject() : nullptr)
                if (o == root) return true;
            return false;
        };
        const float screenW = static_cast<float>(engine::Platform::ScreenWidth());
        const float screenH = static_cast<float>(engine::Platform::ScreenHeight());
        int checked = 0;
        for (const char* list : {"GroupStrip", "ItemColumn"}) {
            engine::SceneObject* root = world.Find(list);
            ASSERT_NE(root, nullptr) << list;
            for (engine::Button* b : root->GetComponentsInChildren<engine::Button>()) {
                engine::SceneObject* button = b->GetSceneObject();
                if (!button->ActiveInHierarchy()) continue;
                const engine::Rect r = b->GetComponent<engine::RectTransform>()->GetScreenRect();
                const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
                // A button scrolled out of its list's window, or off the screen, cannot be pressed.
                engine::Rect window{0, 0, screenW, screenH};
                if (auto* scroll = button->GetComponentInParent<engine::ScrollRect>())
                    window = scroll->GetComponent<engine::RectTransform>()->GetScreenRect();
                if (centre.x < std::max(window.XMin(), 0.f) || centre.x > std::min(window.XMax(), screenW) ||
                    centre.y < std::max(window.YMin(), 0.f) || centre.y > std::min(window.YMax(), screenH))
                    continue;
                const auto hits = engine::UiRaycaster::RaycastAll(world, centre);
                ASSERT_FALSE(hits.empty()) << button->Name();
                engine::SceneObject* first = hits.front().gameObject.Get();
                EXPECT_TRUE(within(first, button))
                    << list << "/" << button->Name() << " is under " << (first ? first->Name() : "nothing");
                ++checked;
            }
        }
        EXPECT_GE(checked, 8);
    }
    debug_tools::CheatService::SetDevelopmentBuildOverride(std::nullopt);
    engine::AudioDevice::Close();
}

}  // namespace
