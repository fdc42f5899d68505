// The shipped Google Play build where no network adapter starts (the player's region asks for no
// consent, so AdMob never starts and no consent form comes up), end to end: the house banner
// strip sits on top and the screen's controls move below it; the crown's lock badge leads to the
// house reward window, and closing it after its bar unlocks the crown and stores the unlock; the
// next start of the game opens with a house interstitial where the store allows one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ads/house/BackFillImplementation.h"
#include "ads/service/AdsService.h"
#include "ads/support/PriorityServer.h"
#include "composition/RegisterCompositionClasses.h"
#include "engine/EngineClasses.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/di/SceneContext.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/GameClasses.h"
#include "game/locks/Locking.h"
#include "game/screen/GameDressUp.h"
#include "game/wardrobe/EquippableItem.h"
#include "sdk/world/AdWorld.h"
#include "shell/ShellClasses.h"
#include "shell/config/ServerUriProvider.h"
#include "shell/config/StoreRules.h"
#include "support/FreshProcess.h"

namespace {

namespace fs = std::filesystem;

void RegisterEverything(engine::World& world) {
    engine::RegisterEngineClasses();
    shell::RegisterShellClasses();
    shell::RegisterCompositionClasses();
    game::RegisterGameClasses();
    engine::SceneContext::InstallSceneHook(world);
}

struct Checkpoint {
    double time;  // seconds of the session
    std::string what;
    std::function<void(engine::World&, ads::AdsService&)> expect;
};

bool LockDialogOpen() {
    game::Locking* locking = game::Locking::Instance.Get();
    return locking && locking->lockDialog && locking->lockDialog->ActiveInHierarchy();
}

class HouseAdsEndToEnd : public test::FreshProcess {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("pavlette_house_e2e_" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        _priorityServer.Answer(200, engine::Resources::LoadText("RemotePriority/remotePriority_gp").value_or(""));
        shell::ServerUriProvider::SetAdConfigUriOverride(_priorityServer.BaseUri());
    }
    void TearDown() override {
        shell::ServerUriProvider::SetAdConfigUriOverride(std::nullopt);
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

    // One start of the game on the phone profile, with the session (if any) and the checkpoints.
    void Play(const std::string& session, double seconds, const std::vector<Checkpoint>& checkpoints) {
        // Each start of the game is a new process for the adapters' once-per-process start.
        RestartProcess();
        // In a region where consent is not required: every network starts, none has anything to
        // offer, and only the house ad serves.
        ASSERT_TRUE(sdk::world::AdWorld::Instance().Use("not-required"));
        sdk::world::AdWorldDescription world = sdk::world::AdWorld::Instance().Description();
        for (auto network : {sdk::world::AdNetwork::AdMob, sdk::world::AdNetwork::Kidoz, sdk::world::AdNetwork::OryxAds})
            for (auto& format : world.Network(network).formats) format.fill.kind = sdk::world::FillPlan::Kind::Never;
        sdk::world::AdWorld::Instance().SetDescription(world);
        engine::Localization::SetLanguage("en");
        engine::AppOptions options;
        options.headless = true;
        options.device = "phone";
        options.dataDir = (_dir / "data").string();
        if (!session.empty()) options.inputScript = (engine::Resources::AssetsDir() / "Sessions" / session).string();
        options.seconds = seconds;
        options.fixedStep = 1.0 / 30.0;
        engine::ApplicationConfig config;
        config.startScene = "Loading";
        config.setup = RegisterEverything;
        std::size_t next = 0;
        long frames = 0;
        bool priorityDone = false;
        engine::LogCapture log;
        config.afterFrame = [&](engine::World& world) {
            const double now = static_cast<double>(++frames) * options.fixedStep;
            ads::AdsService* service = world.FindObjectOfType<ads::AdsService>();
            // Frames keep real time while the priority download runs, as on a device.
            if (service && !priorityDone) {
                priorityDone = log.Contains(engine::LogLevel::Info, "RemotePriority.Process DONE");
                if (!priorityDone) std::this_thread::sleep_for(std::chrono::duration<double>(options.fixedStep));
            }
            while (next < checkpoints.size() && now + 1e-9 >= checkpoints[next].time) {
                SCOPED_TRACE("at " + std::to_string(checkpoints[next].time) + " s: " + checkpoints[next].what);
                if (service)
                    checkpoints[next].expect(world, *service);
                else
                    ADD_FAILURE() << "no ads service";
                ++next;
            }
        };
        ASSERT_EQ(engine::Application::Run(options, config), 0);
        EXPECT_EQ(next, checkpoints.size()) << "the session ended before every checkpoint";
        EXPECT_TRUE(priorityDone);
        lines = log.Texts(engine::LogLevel::Info);
        for (const std::string& line : log.Texts(engine::LogLevel::Error)) {
            // The shipped priority file names the network adapters, which this build has not yet.
            const bool missingAdapter = line.rfind("RemotePriority - RemotePriority ERROR: '", 0) == 0;
            EXPECT_TRUE(missingAdapter) << line;
        }
    }

    fs::path _dir;
    ads::testing::PriorityServer _priorityServer;
    std::vector<std::string> lines;
};

TEST_F(HouseAdsEndToEnd, TheHouseRewardUnlocksTheCrownAndTheNextStartOpensWithAHouseInterstitialWhereTheStoreAllowsOne) {
    float hudTopWithBanner = 0;
    const std::vector<Checkpoint> first = {
        {5.8, "no network has fill, the house ad serves; its banner strip is up and the screen moved below it",
         [&](engine::World& world, ads::AdsService& ads) {
             ASSERT_GE(ads.ImplementationsToTrack().size(), 2u);
             EXPECT_EQ(ads.ImplementationsToTrack()[0]->ImplId(), "Admob");
             EXPECT_NE(dynamic_cast<ads::BackFillImplementation*>(ads.ImplementationsToTrack().back().get()), nullptr);
             EXPECT_FALSE(ads.IsReadyForShow_RealAd(ads::AdsType::Banner));
             EXPECT_TRUE(ads.IsBannerShowed());
             const engine::Vector2 banner = ads.GetBannerSize();
             EXPECT_EQ(banner.x, static_cast<float>(engine::Platform::ScreenWidth()));
             EXPECT_GT(banner.y, 100.0f);
             engine::SceneObject* hud = world.Find("Hud");
             ASSERT_NE(hud, nullptr);
             const engine::Rect r = hud->GetComponent<engine::RectTransform>()->GetScreenRect();
             hudTopWithBanner = r.YMax();
             // The strip takes the top of the safe area; the screen's anchored part starts below it.
             EXPECT_LE(r.YMax(), engine::Platform::SafeArea().YMax() - banner.y + 1);
         }},
        {9.5, "the crown's badge opened the lock dialog",
         [](engine::World&, ads::AdsService&) {
             EXPECT_TRUE(LockDialogOpen());
             ASSERT_TRUE(game::GameDressUp::unlocking_g_o);
             EXPECT_EQ(game::GameDressUp::unlocking_g_o->Name(), "hat_crown");
         }},
        {19.0, "the dialog waits for a network ad, which never comes",
         [](engine::World&, ads::AdsService& ads) {
             EXPECT_TRUE(LockDialogOpen());
             EXPECT_FALSE(ads.IsReadyForShow_RealAd(ads::AdsType::Reward));
             EXPECT_FALSE(ads.IsAnyFullscreenAdsShowing());
         }},
        {21.0, "then the house reward window covers the game; the banner and the sound are off",
         [&](engine::World& world, ads::AdsService& ads) {
             EXPECT_TRUE(ads.IsAnyFullscreenAdsShowing());
             EXPECT_FALSE(ads.IsBannerShowed());
             engine::SceneObject* window = world.Find("Reward");
             ASSERT_NE(window, nullptr);
             EXPECT_TRUE(window->ActiveInHierarchy());
             // Without the banner the screen uses the top of the safe area again.
             EXPECT_GT(world.Find("Hud")->GetComponent<engine::RectTransform>()->GetScreenRect().YMax(),
                       hudTopWithBanner + 100);
         }},
        {31.5, "closed after its bar: the banner is back and nothing is paused",
         [](engine::World&, ads::AdsService& ads) {
             EXPECT_FALSE(ads.IsAnyFullscreenAdsShowing());
             EXPECT_TRUE(ads.IsBannerShowed());
             for (ads::AdsType t : {ads::AdsType::Interstitial, ads::AdsType::Reward, ads::AdsType::AppOpen})
                 EXPECT_FALSE(ads.IsPaused(t)) << ads::ToString(t);
         }},
        {34.0, "the crown is unlocked",
         [](engine::World&, ads::AdsService&) {
             ASSERT_TRUE(game::GameDressUp::unlocking_g_o);
             auto* crown = game::GameDressUp::unlocking_g_o->GetComponent<game::EquippableItem>();
             ASSERT_NE(crown, nullptr);
             EXPECT_FALSE(crown->locking);
             EXPECT_FALSE(LockDialogOpen());
         }},
    };
    Play("house-ads.json", 34.5, first);
    EXPECT_EQ(engine::Preferences::GetInt("Lock1", 0), 1);
    EXPECT_EQ(engine::Preferences::GetInt("Lock1Group4", 0), 1);
    EXPECT_EQ(engine::Preferences::GetInt("FirstLaunch", 0), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "AdsService: all sound paused for a full-screen ad"), 1);
    engine::Preferences::Close();

    // The second start: Google Play's Families rules forbid an ad as the app opens, so the shipped
    // Google Play section asks for none; a store that allows one gets a house interstitial once the
    // loading is over.
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "a store that allows an interstitial at start" : "the shipped Google Play section");
        std::optional<shell::MobileStoreConfig> rules;
        if (allowed) {
            rules = shell::MobileStoreConfig{};
            rules->Store_interstitialAtStart = true;
        }
        shell::StoreRules::SetForTests(rules);
        bool interstitialSeen = false;
        std::vector<Checkpoint> second;
        for (double t = 6.0; t < 9.0; t += 0.2)
            second.push_back({t, "watching for the start interstitial", [&](engine::World& world, ads::AdsService& ads) {
                                  if (engine::SceneObject* w = world.Find("Interstitial"); w && ads.IsAnyFullscreenAdsShowing())
                                      interstitialSeen = true;
                              }});
        Play("", 9.0, second);
        shell::StoreRules::SetForTests(std::nullopt);
        EXPECT_EQ(interstitialSeen, allowed);
        EXPECT_EQ(engine::Preferences::GetInt("Lock1Group4", 0), 1);  // the unlock survived the restart
        engine::Preferences::Close();
    }
}

}  // namespace
