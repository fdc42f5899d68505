// The shipped game, end to end: the executable's frame loop runs headless on the phone profile
// with the shipped scenes and the demo session of assets/Sessions, and the test watches the world
// at the end of every frame. Checkpoints compare what the player would see (the doll's outfit,
// the chosen group, which panels are open) with what the session's taps mean; at the end the
// preferences, the saved picture and the log are checked. A second test loads the scenes on the
// three device profiles and checks that every control is on screen, clear of the notch and the
// gesture bar, and that no two controls of the heads-up display overlap.
#include <gtest/gtest.h>

#include <SDL.h>

#include "support/FreshProcess.h"
#include "support/UntaggedConsent.h"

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

#include "engine/EngineClasses.h"
#include "engine/animation/Animator.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/di/SceneContext.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/platform/DeviceProfiles.h"
#include "engine/platform/Platform.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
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
#include "ads/house/CrossPromoAdsView.h"
#include "debug_tools/CheatService.h"
#include "ads/support/PriorityServer.h"
#include "game/GameClasses.h"
#include "game/locks/Locking.h"
#include "game/scene/BtnBlur.h"
#include "game/scene/ClorChange.h"
#include "engine/app/WindowResize.h"
#include "game/screen/CamSize.h"
#include "game/screen/GameDressUp.h"
#include "game/screen/QuitConfirm.h"
#include "game/wardrobe/Doll.h"
#include "game/wardrobe/EquippableItem.h"
#include "sdk/ump/ConsentInformation.h"
#include "shell/ShellClasses.h"
#include "composition/RegisterCompositionClasses.h"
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

class EndToEnd : public test::FreshProcess {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("pavlette_e2e_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        // A first start in a fresh process: nothing asked yet, no ad SDK started.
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
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    // These sessions answer the consent form that comes at start.
    test::UntaggedConsent _untagged;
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
        {39.9, "the house ad was skipped: the dialog is back to say so and nothing was unlocked",
         [](const Seen& s) {
             EXPECT_FALSE(s.fullscreenAd);
             EXPECT_TRUE(s.banner);
             EXPECT_EQ(s.open, Names{"lock dialog"});
             EXPECT_TRUE(s.watchInteractable);
             EXPECT_FALSE(s.worn.count("hat_crown"));
         }},
        {40.1, "its close button took it away", [](const Seen& s) { EXPECT_TRUE(s.open.empty()); }},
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

// The screens the game is tried on: the phone and tablet profiles, and landscape windows of a
// desktop or a web portal, down to 4:3 and up to 21:9.
struct Screen {
    const char* name;
    engine::DeviceProfile profile;
    int minItems;   // whole item buttons in the item list's window at least
    int minGroups;  // whole group buttons in the group list's window at least
};

engine::DeviceProfile Profile(const char* name) {
    return engine::DeviceProfiles::Find(name).value();
}

engine::DeviceProfile Window(int width, int height) {
    engine::DeviceProfile p = Profile("desktop");
    p.name = "window";
    p.screenWidth = width;
    p.screenHeight = height;
    return p;
}

std::vector<Screen> Screens() {
    return {
        {"phone", Profile("phone"), 4, 5},
        {"phone-notch", Profile("phone-notch"), 4, 4},
        {"tablet", Profile("tablet"), 3, 4},
        {"desktop 1280 x 720", Profile("desktop"), 3, 3},
        {"4:3 window", Window(1024, 768), 3, 4},
        {"21:9 window", Window(2560, 1080), 3, 3},
    };
}

engine::Rect ScreenRectOf(engine::SceneObject* o) { return o->GetComponent<engine::RectTransform>()->GetScreenRect(); }

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.XMin() < b.XMax() - 1 && b.XMin() < a.XMax() - 1 && a.YMin() < b.YMax() - 1 && b.YMin() < a.YMax() - 1;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 0.5f) {
    return inner.XMin() >= outer.XMin() - slack && inner.XMax() <= outer.XMax() + slack &&
           inner.YMin() >= outer.YMin() - slack && inner.YMax() <= outer.YMax() + slack;
}

// The dress-up scene with Lily chosen and the house banner up: no network ad fills, so the banner
// is always the house banner, whatever real time the frames take.
class DressUpOnScreen {
public:
    DressUpOnScreen(test::FreshProcess& process, const engine::DeviceProfile& profile) {
        // A fresh process each time: the SDKs start once per process. The language is the test's
        // start-up one again.
        process.RestartProcess();
        engine::Localization::SetLanguage("en");
        EXPECT_TRUE(sdk::world::AdWorld::Instance().Use("no-fill"));
        // And a first launch, which shows no interstitial over the game.
        engine::Preferences::DeleteAll();
        EXPECT_TRUE(engine::Platform::SetDeviceProfile(profile));
        RegisterEverything(world);
        EXPECT_TRUE(world.LoadScene("GameDressUp"));
        Frames(2);
        screen = world.FindObjectOfType<game::GameDressUp>();
        ads = world.FindObjectOfType<ads::AdsService>();
        if (engine::SceneObject* lily = world.Find("BtnDollLily")) lily->GetComponent<engine::Button>()->Press();
        Frames(40);  // the first group's framing has been reached
    }
    ~DressUpOnScreen() { engine::Preferences::DeleteAll(); }
    DressUpOnScreen(const DressUpOnScreen&) = delete;
    DressUpOnScreen& operator=(const DressUpOnScreen&) = delete;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60.0);
        engine::Canvas::ForceUpdateCanvases(world);
    }
    // Screen pixels below the banner and inside the safe area.
    engine::Rect Free() const {
        const engine::Rect safe = engine::Platform::SafeArea();
        const float banner = ads && ads->IsBannerShowed() ? ads->GetBannerSize().y : 0;
        return {safe.x, safe.y, safe.width, safe.height - banner};
    }
    engine::Camera* Camera() const { return screen ? screen->camera.Get() : nullptr; }
    // The worn pictures of the doll, in world units; the background picture apart.
    std::optional<engine::Bounds> DollBounds() const {
        std::optional<engine::Bounds> bounds;
        for (auto* r : screen->doll->GetSceneObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
            if (r->sortingOrder <= 0 || !r->IsActiveAndEnabled()) continue;
            if (!bounds)
                bounds = r->Bounds();
            else
                bounds->Encapsulate(r->Bounds());
        }
        return bounds;
    }
    engine::SpriteRenderer* BackgroundPicture() const {
        for (auto* r : screen->doll->GetSceneObject()->GetComponentsInChildren<engine::SpriteRenderer>())
            if (r->sortingOrder <= 0 && r->IsActiveAndEnabled()) return r;
        return nullptr;
    }
    engine::Rect ToScreen(const engine::Bounds& b) const {
        const engine::Vector3 lo = Camera()->WorldToScreenPoint(b.Min());
        const engine::Vector3 hi = Camera()->WorldToScreenPoint(b.Max());
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    engine::LogCapture log;
    engine::World world;
    game::GameDressUp* screen = nullptr;
    ads::AdsService* ads = nullptr;
};

// Every control the player can press, on each screen: on screen, in the safe area, clear of the
// banner and of each other; the lists show whole buttons; in a landscape window the doll stands
// whole beside them. A development build adds its DEBUG button, which must find room too.
TEST_F(EndToEnd, ControlsStayOnScreenAndApartOnEveryDevice) {
    engine::AudioDevice::OpenSilent();
    debug_tools::CheatService::SetDevelopmentBuildOverride(true);
    for (const Screen& device : Screens()) {
        SCOPED_TRACE(device.name);
        DressUpOnScreen game(*this, device.profile);
        ASSERT_NE(game.screen, nullptr);
        ASSERT_NE(game.ads, nullptr);
        ASSERT_TRUE(game.ads->IsBannerShowed()) << "the house banner is up";
        // The loopback priority file may already have arrived, naming adapters not built yet.
        EXPECT_EQ(ErrorsButMissingAdapters(game.log), std::vector<std::string>{});
        const bool landscape = device.profile.screenWidth > device.profile.screenHeight;
        // Insets are converted with the scaler's height ratio, a few pixels off its blend of width
        // and height on tall screens; the bars keep a margin larger than that. A landscape canvas
        // matches the height, which converts exactly.
        const float slack = landscape ? 0.5f : 8;
        const engine::Rect free = game.Free();

        engine::SceneObject* hud = game.world.Find("Hud");
        ASSERT_NE(hud, nullptr);
        // The buttons outside the two lists, and the lists' windows (their buttons scroll inside).
        // Controls of the other layout are scaled to nothing: not shown, not pressable.
        std::vector<std::pair<std::string, engine::Rect>> controls;
        auto add = [&](engine::SceneObject* o) {
            const engine::Rect r = ScreenRectOf(o);
            if (r.width < 1 || r.height < 1) return;
            controls.emplace_back(o->Name(), r);
            EXPECT_GE(r.XMin(), free.XMin() - 0.5f) << o->Name();
            EXPECT_LE(r.XMax(), free.XMax() + 0.5f) << o->Name();
            EXPECT_GE(r.YMin(), free.YMin() - slack) << o->Name();
            EXPECT_LE(r.YMax(), free.YMax() + slack) << o->Name() << " is under the banner";
        };
        for (engine::ScrollRect* list : hud->GetComponentsInChildren<engine::ScrollRect>()) add(list->GetSceneObject());
        for (engine::Button* b : hud->GetComponentsInChildren<engine::Button>())
            if (!b->GetSceneObject()->GetComponentInParent<engine::ScrollRect>()) add(b->GetSceneObject());
        engine::SceneObject* debugButton = game.world.Find("BtnOpenToolBar");
        ASSERT_NE(debugButton, nullptr);
        ASSERT_TRUE(debugButton->ActiveInHierarchy());
        add(debugButton);
        // 7 round buttons, 4 store buttons and the consent button once the consent information
        // has come (its timing is the simulated SDK's), 4 arrows, 2 lists, DEBUG.
        const bool consentButton = game.world.Find("BtnConsent")->ActiveInHierarchy();
        std::string names;
        for (const auto& c : controls) names += c.first + " ";
        ASSERT_EQ(controls.size(), consentButton ? 19u : 18u) << names;
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(controls[i].second, controls[j].second))
                    << controls[i].first << " and " << controls[j].first << " overlap";

        // Whole buttons in each list's window.
        auto wholeButtons = [&](const char* window, const char* panel) {
            const engine::Rect view = ScreenRectOf(game.world.Find(window));
            int whole = 0;
            for (engine::Button* b : game.world.Find(panel)->GetComponentsInChildren<engine::Button>())
                if (b->GetSceneObject()->GetTransform().Parent()->GetSceneObject()->Name() == panel &&
                    Inside(ScreenRectOf(b->GetSceneObject()), view))
                    ++whole;
            return whole;
        };
        EXPECT_GE(wholeButtons("ScrollRectItems", "PanelItems"), device.minItems);
        EXPECT_GE(wholeButtons("ScrollRectItemGroups", "PanelItemGroups"), device.minGroups);

        ASSERT_NE(game.screen->doll.Get(), nullptr);
        const std::optional<engine::Bounds> doll = game.DollBounds();
        ASSERT_TRUE(doll.has_value());
        if (landscape) {
            // The doll whole, head to feet, below the banner and beside every column, not under one.
            const engine::Rect figure = game.ToScreen(*doll);
            EXPECT_TRUE(Inside(figure, free)) << "the doll is cut off";
            for (const char* column : {"GroupStrip", "ItemColumn", "TopBar", "SideButtons"})
                EXPECT_FALSE(Overlap(figure, ScreenRectOf(game.world.Find(column)))) << "the doll is under " << column;
        }
        // The background picture fills the view at every group's framing: no bare ground at the edges.
        for (int group = 0; group < static_cast<int>(game.screen->itemGroups.size()); ++group) {
            SCOPED_TRACE("group " + std::to_string(group));
            game.screen->SelectItemGroup(group);
            game.Frames(30);
            engine::SpriteRenderer* picture = game.BackgroundPicture();
            ASSERT_NE(picture, nullptr);
            const engine::Rect view = game.Camera()->ViewRect();
            const engine::Bounds b = picture->Bounds();
            // A tablet's view is exactly as wide as the picture.
            EXPECT_LE(b.Min().x, view.XMin() + 1e-3f);
            EXPECT_GE(b.Max().x, view.XMax() - 1e-3f);
            EXPECT_LE(b.Min().y, view.YMin() + 1e-3f);
            EXPECT_GE(b.Max().y, view.YMax() - 1e-3f);
        }
    }
    debug_tools::CheatService::SetDevelopmentBuildOverride(std::nullopt);
    engine::AudioDevice::Close();
}

// The house ads' full-screen windows on each screen, portrait or landscape: the splash, the name
// and every control inside the safe area and clear of each other, and each control takes its own
// press. The close button, which the progress bar reveals after real seconds, is shown at once.
TEST_F(EndToEnd, HouseFullScreenWindowsFitEveryDevice) {
    engine::AudioDevice::OpenSilent();
    const char* parts[] = {"Splash", "Icon", "AppName", "Install", "ProgressFrame", "CloseButton", "Skip", "AdMark"};
    const char* controls[] = {"Install", "CloseButton", "Skip"};
    for (const Screen& device : Screens()) {
        for (const ads::AdsType format : {ads::AdsType::Reward, ads::AdsType::Interstitial}) {
            const std::string windowName = format == ads::AdsType::Reward ? "Reward" : "Interstitial";
            SCOPED_TRACE(std::string(device.name) + ", " + windowName);
            DressUpOnScreen game(*this, device.profile);
            auto* view = game.world.FindObjectOfType<ads::CrossPromoAdsView>(true);
            ASSERT_NE(view, nullptr);
            if (format == ads::AdsType::Reward)
                view->ShowReward([](bool) {});
            else
                view->ShowInterstitial([] {});
            game.Frames(3);
            engine::Transform* window = view->GetTransform().Find(windowName);
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(window->GetSceneObject()->ActiveInHierarchy());
            window->Find("CloseButton")->SetLocalScale({1, 1, 1});
            engine::Canvas::ForceUpdateCanvases(game.world);

            const engine::Rect safe = engine::Platform::SafeArea();
            std::map<std::string, engine::Rect> rects;
            for (const char* part : parts) {
                engine::Transform* t = window->Find(part);
                ASSERT_NE(t, nullptr) << part;
                const engine::Rect r = ScreenRectOf(t->GetSceneObject());
                EXPECT_GE(r.width, 1) << part;
                EXPECT_GE(r.height, 1) << part;
                EXPECT_TRUE(Inside(r, safe)) << part << " leaves the safe area";
                rects[part] = r;
            }
            for (auto a = rects.begin(); a != rects.end(); ++a)
                for (auto b = std::next(a); b != rects.end(); ++b)
                    EXPECT_FALSE(Overlap(a->second, b->second)) << a->first << " and " << b->first << " overlap";
            for (const char* control : controls) {
                const engine::Rect& r = rects[control];
                const auto hits = engine::UiRaycaster::RaycastAll(game.world, {r.x + r.width / 2, r.y + r.height / 2});
                ASSERT_FALSE(hits.empty()) << control;
                engine::SceneObject* first = hits.front().gameObject.Get();
                bool own = false;
                for (engine::SceneObject* o = first; o && !own;
                     o = o->GetTransform().Parent() ? o->GetTransform().Parent()->GetSceneObject() : nullptr)
                    own = o->Name() == control;
                EXPECT_TRUE(own) << control << " is under " << (first ? first->Name() : "nothing");
            }
        }
    }
    engine::AudioDevice::Close();
}

// A development build's debug panels on each screen: each panel whole on the screen, and every
// control of it inside it, clear of the others and taking its own press.
TEST_F(EndToEnd, DebugPanelsFitEveryDevice) {
    engine::AudioDevice::OpenSilent();
    debug_tools::CheatService::SetDevelopmentBuildOverride(true);
    for (const Screen& device : Screens()) {
        SCOPED_TRACE(device.name);
        DressUpOnScreen game(*this, device.profile);
        auto* tools = game.world.FindObjectOfType<debug_tools::CheatService>(true);
        ASSERT_NE(tools, nullptr);
        ASSERT_TRUE(tools->IsEnabled());
        engine::SceneObject* panels = game.world.Find("Panels");
        ASSERT_NE(panels, nullptr);
        const engine::Rect screenRect{0, 0, static_cast<float>(engine::Platform::ScreenWidth()),
                                      static_cast<float>(engine::Platform::ScreenHeight())};
        for (const char* name : {"General", "Ads", "Consent"}) {
            SCOPED_TRACE(name);
            tools->CheatToolClick(name);
            game.Frames(3);
            engine::SceneObject* panel = nullptr;
            for (engine::Transform* t : panels->GetTransform().Children())
                if (t->GetSceneObject()->ActiveInHierarchy()) panel = t->GetSceneObject();
            ASSERT_NE(panel, nullptr);
            const engine::Rect frame = ScreenRectOf(panel);
            // The portrait panel is as it was designed, 1000 units wide: on the tall phone's canvas (966
            // units) it overhangs the sides by a few pixels, so there only its height is held.
            const bool landscape = device.profile.screenWidth > device.profile.screenHeight;
            const engine::Rect bounds = landscape ? screenRect : engine::Rect{frame.x, 0, frame.width, screenRect.height};
            EXPECT_TRUE(Inside(frame, bounds)) << "the panel leaves the screen: " << frame.x << ", " << frame.y << ", "
                                               << frame.width << " x " << frame.height;
            std::vector<std::pair<std::string, engine::Rect>> controls;
            for (engine::Button* b : panel->GetComponentsInChildren<engine::Button>()) {
                engine::SceneObject* o = b->GetSceneObject();
                // The ads panel's adapter buttons scroll in their own window.
                if (o->GetComponentInParent<engine::ScrollRect>()) continue;
                const engine::Rect r = ScreenRectOf(o);
                EXPECT_TRUE(Inside(r, frame)) << o->Name() << " leaves the panel";
                EXPECT_TRUE(Inside(r, bounds)) << o->Name() << " leaves the screen";
                controls.emplace_back(o->Name(), r);
                const auto hits = engine::UiRaycaster::RaycastAll(game.world, {r.x + r.width / 2, r.y + r.height / 2});
                ASSERT_FALSE(hits.empty()) << o->Name();
                bool own = false;
                for (engine::SceneObject* h = hits.front().gameObject.Get(); h && !own;
                     h = h->GetTransform().Parent() ? h->GetTransform().Parent()->GetSceneObject() : nullptr)
                    own = h == o;
                EXPECT_TRUE(own) << o->Name() << " does not take its own press";
            }
            for (engine::ScrollRect* list : panel->GetComponentsInChildren<engine::ScrollRect>())
                controls.emplace_back(list->GetSceneObject()->Name(), ScreenRectOf(list->GetSceneObject()));
            EXPECT_GE(controls.size(), 2u);
            for (std::size_t i = 0; i < controls.size(); ++i)
                for (std::size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(Overlap(controls[i].second, controls[j].second))
                        << controls[i].first << " and " << controls[j].first << " overlap";
        }
    }
    debug_tools::CheatService::SetDevelopmentBuildOverride(std::nullopt);
    engine::AudioDevice::Close();
}

// A window turned or resized while the game runs takes the layout of its new shape, the same as
// a game started in that shape, and gives the first one back when it turns again.
TEST_F(EndToEnd, TheLayoutSwitchesWhenTheWindowTurnsWhileTheGameRuns) {
    engine::AudioDevice::OpenSilent();
    const char* watched[] = {"TopBar", "BtnMusic", "BtnPortert", "SideButtons", "GroupStrip", "ScrollRectItemGroups",
                             "BtnItemGroup0", "BtnItemGroup6", "ItemColumn", "BtnItem0", "ArrowLeft", "ArrowGroupsUp"};
    struct Layout {
        std::map<std::string, engine::Rect> rects;
        engine::Vector3 camera;
        float cameraSize = 0;
    };
    auto look = [&](DressUpOnScreen& game) {
        Layout l;
        for (const char* name : watched) {
            engine::SceneObject* o = game.world.Find(name);
            EXPECT_NE(o, nullptr) << name;
            if (o) l.rects[name] = ScreenRectOf(o);
        }
        l.camera = game.Camera()->GetTransform().Position();
        l.cameraSize = game.Camera()->orthographicSize;
        return l;
    };
    auto expectSame = [](const Layout& a, const Layout& b) {
        for (const auto& [name, r] : a.rects) {
            const engine::Rect& o = b.rects.at(name);
            EXPECT_NEAR(r.x, o.x, 1) << name;
            EXPECT_NEAR(r.y, o.y, 1) << name;
            EXPECT_NEAR(r.width, o.width, 1) << name;
            EXPECT_NEAR(r.height, o.height, 1) << name;
        }
        EXPECT_NEAR(a.camera.x, b.camera.x, 1e-4f);
        EXPECT_NEAR(a.camera.y, b.camera.y, 1e-4f);
        EXPECT_NEAR(a.cameraSize, b.cameraSize, 1e-4f);
    };
    Layout landscape;
    {
        DressUpOnScreen started(*this, Profile("desktop"));
        ASSERT_NE(started.screen, nullptr);
        landscape = look(started);
    }
    DressUpOnScreen game(*this, Profile("phone"));
    ASSERT_NE(game.screen, nullptr);
    const Layout portrait = look(game);
    ASSERT_GT(portrait.rects.at("ItemColumn").height, 2 * portrait.rects.at("ItemColumn").width);
    ASSERT_GT(portrait.rects.at("GroupStrip").width, portrait.rects.at("GroupStrip").height) << "a strip along the bottom";

    ASSERT_TRUE(engine::Platform::SetDeviceProfile("desktop"));
    game.Frames(40);
    {
        SCOPED_TRACE("turned to landscape");
        const Layout turned = look(game);
        expectSame(turned, landscape);
        EXPECT_GT(turned.rects.at("GroupStrip").height, turned.rects.at("GroupStrip").width) << "a column at the side";
    }
    ASSERT_TRUE(engine::Platform::SetDeviceProfile("phone"));
    game.Frames(40);
    SCOPED_TRACE("turned back");
    expectSame(look(game), portrait);
    engine::AudioDevice::Close();
}

// A desktop window dragged to another shape: the resize event gives the game a screen of that
// shape, and the layout is the one a game started in it has.
TEST_F(EndToEnd, ResizingTheWindowSwitchesTheLayoutAsAGameStartedInThatShape) {
    engine::AudioDevice::OpenSilent();
    const char* watched[] = {"GroupStrip", "ScrollRectItemGroups", "BtnItemGroup0", "ItemColumn", "BtnItem0",
                             "SideButtons", "BtnPortert"};
    auto look = [&](DressUpOnScreen& game) {
        std::map<std::string, engine::Rect> rects;
        for (const char* name : watched) {
            engine::SceneObject* o = game.world.Find(name);
            EXPECT_NE(o, nullptr) << name;
            if (o) rects[name] = ScreenRectOf(o);
        }
        return rects;
    };
    auto expectSame = [](const std::map<std::string, engine::Rect>& a, const std::map<std::string, engine::Rect>& b) {
        for (const auto& [name, r] : a) {
            const engine::Rect& o = b.at(name);
            EXPECT_NEAR(r.x, o.x, 1) << name;
            EXPECT_NEAR(r.y, o.y, 1) << name;
            EXPECT_NEAR(r.width, o.width, 1) << name;
            EXPECT_NEAR(r.height, o.height, 1) << name;
        }
    };
    auto sizeChanged = [](int width, int height) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        event.window.data1 = width;
        event.window.data2 = height;
        return event;
    };
    engine::DeviceProfile wide = Profile("phone");
    wide.screenWidth = 1280;
    wide.screenHeight = 720;
    wide.orientation = engine::ScreenOrientation::Landscape;
    std::map<std::string, engine::Rect> startedWide;
    {
        DressUpOnScreen started(*this, wide);
        ASSERT_NE(started.screen, nullptr);
        startedWide = look(started);
    }
    DressUpOnScreen game(*this, Profile("phone"));
    ASSERT_NE(game.screen, nullptr);
    const auto portrait = look(game);
    // The phone's screen in a window of half its size, as a desktop shows it.
    engine::WindowResize resize(1080, 1920, 540, 960);

    ASSERT_TRUE(resize.OnEvent(sizeChanged(640, 360)));
    game.Frames(40);
    {
        SCOPED_TRACE("dragged wide");
        const auto resized = look(game);
        expectSame(resized, startedWide);
        EXPECT_GT(resized.at("GroupStrip").height, resized.at("GroupStrip").width) << "a column at the side";
    }
    ASSERT_TRUE(resize.OnEvent(sizeChanged(540, 960)));
    game.Frames(40);
    SCOPED_TRACE("dragged back");
    expectSame(look(game), portrait);
    engine::AudioDevice::Close();
}

TEST_F(EndToEnd, TheLoadingScreenKeepsItsBarOffThePictureOnEveryDevice) {
    // The emblem (the dress on its hanger, in a circle) as a rectangle of its picture, in picture
    // pixels from the top-left: below the title on the portrait picture, beside it on the landscape one.
    struct Picture {
        float width, height;
        engine::Rect emblem;  // x, y from the top-left, width, height
    };
    const Picture portrait{1080, 1920, {210, 650, 660, 660}};
    const Picture landscape{1920, 1080, {230, 230, 660, 660}};
    for (const Screen& device : Screens()) {
        SCOPED_TRACE(device.name);
        ASSERT_TRUE(engine::Platform::SetDeviceProfile(device.profile));
        const Picture& drawn = device.profile.screenWidth > device.profile.screenHeight ? landscape : portrait;
        engine::World world;
        RegisterEverything(world);
        ASSERT_TRUE(world.LoadScene("Loading"));
        world.Step(1.0 / 60.0);
        engine::Canvas::ForceUpdateCanvases(world);
        auto screenRect = [&](const char* name) {
            engine::SceneObject* o = world.Find(name);
            EXPECT_NE(o, nullptr) << name;
            return o ? ScreenRectOf(o) : engine::Rect{};
        };
        const engine::Rect picture = screenRect("Background");
        const engine::Rect bar = screenRect("ProgressFrame");
        const engine::Rect label = screenRect("LoadingText");
        const engine::Rect whole{0, 0, static_cast<float>(engine::Platform::ScreenWidth()),
                                 static_cast<float>(engine::Platform::ScreenHeight())};
        // The whole picture is on screen, in its own shape, and so are the bar and its label.
        EXPECT_TRUE(Inside(picture, whole));
        EXPECT_NEAR(picture.width / picture.height, drawn.width / drawn.height, 0.002f);
        EXPECT_TRUE(Inside(bar, whole));
        EXPECT_TRUE(Inside(label, whole)) << "the label leaves the screen";
        // Screen y grows upwards.
        const float k = picture.width / drawn.width;
        const engine::Rect emblem{picture.XMin() + drawn.emblem.x * k,
                                  picture.YMax() - (drawn.emblem.y + drawn.emblem.height) * k, drawn.emblem.width * k,
                                  drawn.emblem.height * k};
        EXPECT_FALSE(Overlap(bar, emblem)) << "the bar covers the dress";
        EXPECT_FALSE(Overlap(label, emblem)) << "the label covers the dress";
        EXPECT_LT(label.YMax(), bar.YMin() + 1) << "the label overlaps the bar";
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
                if (r.width < 1 || r.height < 1) continue;  // a control of the other layout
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

// The dialogs over the game (the lock dialog, the question before quitting): on every screen each
// of their controls is on screen and lies over no control of the screen below it, so a second tap
// on a dialog's control never reaches the game's (a double tap on the lock dialog's close X once
// quit the game).
TEST_F(EndToEnd, DialogControlsLieOverNoControlOfTheScreenOnEveryDevice) {
    engine::AudioDevice::OpenSilent();
    for (const Screen& device : Screens()) {
        SCOPED_TRACE(device.name);
        DressUpOnScreen game(*this, device.profile);
        ASSERT_NE(game.screen, nullptr);
        engine::SceneObject* hud = game.world.Find("Hud");
        ASSERT_NE(hud, nullptr);
        std::vector<std::pair<std::string, engine::Rect>> screenControls;
        for (engine::Button* b : hud->GetComponentsInChildren<engine::Button>()) {
            if (b->GetSceneObject()->GetComponentInParent<engine::ScrollRect>()) continue;
            const engine::Rect r = ScreenRectOf(b->GetSceneObject());
            if (r.width >= 1 && r.height >= 1) screenControls.emplace_back(b->GetSceneObject()->Name(), r);
        }
        ASSERT_NE(game.world.Find("BtnClose"), nullptr);
        struct Dialog {
            const char* name;
            std::function<engine::SceneObject*()> open;
            std::function<void(engine::SceneObject*)> close;
        };
        const Dialog dialogs[] = {
            {"the lock dialog",
             [&] {
                 engine::SceneObject* d = game::Locking::Instance.Get() ? game::Locking::Instance.Get()->lockDialog.Get() : nullptr;
                 if (d) d->SetActive(true);
                 return d;
             },
             [](engine::SceneObject* d) { d->SetActive(false); }},
            {"the question before quitting",
             [&] {
                 game.screen->OnClosePressed();
                 return game.world.Find("QuitConfirm");
             },
             [](engine::SceneObject*) {
                 if (game::QuitConfirm* q = game::QuitConfirm::Shown()) q->Stay();
             }},
        };
        const engine::Rect screen{0, 0, static_cast<float>(engine::Platform::ScreenWidth()),
                                  static_cast<float>(engine::Platform::ScreenHeight())};
        for (const Dialog& dialog : dialogs) {
            SCOPED_TRACE(dialog.name);
            engine::SceneObject* root = dialog.open();
            ASSERT_NE(root, nullptr);
            game.Frames(3);
            int controls = 0;
            for (engine::Button* b : root->GetComponentsInChildren<engine::Button>()) {
                const engine::Rect r = ScreenRectOf(b->GetSceneObject());
                if (r.width < 1 || r.height < 1) continue;
                ++controls;
                EXPECT_TRUE(Inside(r, screen)) << b->GetSceneObject()->Name() << " leaves the screen";
                for (const auto& [name, rect] : screenControls)
                    EXPECT_FALSE(Overlap(r, rect)) << b->GetSceneObject()->Name() << " lies over " << name << " ("
                                                   << r.x << ", " << r.y << ", " << r.width << " x " << r.height
                                                   << " and " << rect.x << ", " << rect.y << ", " << rect.width
                                                   << " x " << rect.height << ")";
            }
            EXPECT_GE(controls, 2);
            // Narrowed to keep off the screen's controls, the panel still holds all it shows.
            if (engine::Transform* panel = root->GetTransform().Find("Panel")) {
                const engine::Rect frame = ScreenRectOf(panel->GetSceneObject());
                for (engine::Transform* part : panel->Children()) {
                    if (!part->GetSceneObject()->ActiveSelf()) continue;
                    EXPECT_TRUE(Inside(ScreenRectOf(part->GetSceneObject()), frame, 1))
                        << part->GetSceneObject()->Name() << " leaves the dialog";
                }
            }
            dialog.close(root);
            game.Frames(2);
        }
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
        // A first launch each time: a later one may open the start interstitial over everything,
        // once any earlier test has run the loading screen to its end.
        engine::Preferences::DeleteAll();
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
                if (r.width < 1 || r.height < 1) continue;  // a control of the other layout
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
