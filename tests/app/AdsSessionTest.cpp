// The ad sessions of assets/Sessions (ads-<device>.json), played through the executable's frame
// loop on the shipped scenes and worlds, as scripts/ad_screenshots.sh plays them for the README's
// pictures: the session's own tap answers the consent form of the first start, the crown's
// rewarded unlock and the reset button's interstitial are served by the network the world lets
// fill, and that network's banner has replaced the house banner by the end. What was on screen is
// read off the ad world every frame. The showcase sessions (showcase-<screen>.json) that
// scripts/screenshots.sh plays are played the same way and must end on their dressed doll.
#include <gtest/gtest.h>

#include "support/FreshProcess.h"
#include "support/UntaggedConsent.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ads/service/AdsService.h"
#include "ads/support/PriorityServer.h"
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
#include "game/GameClasses.h"
#include "game/locks/LoadingReward.h"
#include "game/locks/Locking.h"
#include "game/screen/GameDressUp.h"
#include "game/wardrobe/Doll.h"
#include "game/wardrobe/EquippableItem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/world/AdWorld.h"
#include "sdk/world/AdWorldOverlay.h"
#include "shell/ShellClasses.h"
#include "composition/RegisterCompositionClasses.h"
#include "shell/config/ServerUriProvider.h"

namespace {

namespace fs = std::filesystem;
using sdk::world::AdFormat;
using sdk::world::AdNetwork;
using sdk::world::AdWorld;

struct SessionCase {
    const char* device;
    const char* world;   // a shipped ad world
    AdNetwork serves;    // the network whose ads the session sees
};

void PrintTo(const SessionCase& c, std::ostream* out) {
    *out << c.device << " on " << c.world << ", served by " << sdk::world::NameOf(c.serves);
}

std::string CaseName(const ::testing::TestParamInfo<SessionCase>& info) {
    std::string name = std::string(info.param.device) + "_" + info.param.world;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

// What the session put on the screen, frame by frame.
struct Seen {
    std::optional<double> consentFormUpAt;    // seconds of the session
    std::optional<double> consentAnsweredAt;  // the form went down
    std::vector<std::pair<AdNetwork, AdFormat>> fullScreenAds;  // in the order they came up
    std::vector<AdNetwork> lastFrameBanners;  // visible at the end
    float bannerBottom = 0;  // device pixels from the top: the lowest edge of those banners
    float topButtonsTop = 0;  // device pixels from the top: the top edge of the top bar's first button
};

std::string Describe(const std::vector<std::pair<AdNetwork, AdFormat>>& ads) {
    std::string text;
    for (const auto& [network, format] : ads)
        text += std::string(sdk::world::NameOf(network)) + " " + std::string(sdk::world::NameOf(format)) + "; ";
    return text.empty() ? "none" : text;
}

// One session of assets/Sessions played through the executable's frame loop, as the screenshot
// scripts play it; watch sees the world at the end of every frame, with the session's seconds.
struct SessionRun {
    const char* device;
    int screenWidth = 0;  // 0: the profile's own screen
    int screenHeight = 0;
    std::string session;  // a file of assets/Sessions
    double seconds = 0;
};

void PlaySession(const fs::path& dir, const SessionRun& run, engine::LogCapture& log,
                 const std::function<void(engine::World&, double)>& watch) {
    engine::AppOptions options;
    options.headless = true;
    options.device = run.device;
    options.screenWidth = run.screenWidth;
    options.screenHeight = run.screenHeight;
    options.dataDir = (dir / "data").string();
    options.inputScript = (engine::Resources::AssetsDir() / "Sessions" / run.session).string();
    options.seconds = run.seconds;  // at the executable's own 60 frames per second
    engine::ApplicationConfig config;
    config.startScene = "Loading";
    config.setup = [](engine::World& world) {
        engine::RegisterEngineClasses();
        shell::RegisterShellClasses();
        shell::RegisterCompositionClasses();
        game::RegisterGameClasses();
        engine::SceneContext::InstallSceneHook(world);
    };
    long frames = 0;
    bool priorityDone = false;
    config.afterFrame = [&](engine::World& scene) {
        const double now = static_cast<double>(++frames) * options.fixedStep;
        // Frames keep real time while the priority download runs, as on a device.
        if (!priorityDone && scene.FindObjectOfType<ads::AdsService>()) {
            priorityDone = log.Contains(engine::LogLevel::Info, "RemotePriority.Process DONE");
            if (!priorityDone) std::this_thread::sleep_for(std::chrono::duration<double>(options.fixedStep));
        }
        watch(scene, now);
    };
    EXPECT_EQ(engine::Application::Run(options, config), 0);
    EXPECT_TRUE(priorityDone);
}

// A first start in a fresh process, with its own data folder and a loopback priority server.
class FirstStart : public test::FreshProcess {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        _dir = fs::temp_directory_path() / ("pavlette_session_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(_dir);
        // A first start in a fresh process: nothing asked yet, no ad SDK started.
        engine::Localization::SetLanguage("en");
        _priorityServer.Answer(200, engine::Resources::LoadText("RemotePriority/remotePriority_gp").value_or(""));
        shell::ServerUriProvider::SetAdConfigUriOverride(_priorityServer.BaseUri());
    }
    void TearDown() override {
        shell::ServerUriProvider::SetAdConfigUriOverride(std::nullopt);
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

    // These sessions answer the consent form that comes at start.
    test::UntaggedConsent _untagged;
    fs::path _dir;
    ads::testing::PriorityServer _priorityServer;
    engine::LogCapture _log;
};

class AdsSession : public FirstStart, public ::testing::WithParamInterface<SessionCase> {
protected:
    Seen Play(double seconds) {
        const SessionCase& c = GetParam();
        Seen seen;
        std::optional<AdWorld::FullScreenInfo> lastAd;
        PlaySession(_dir, {c.device, 0, 0, "ads-" + std::string(c.device) + ".json", seconds}, _log,
                    [&](engine::World& scene, double now) {
            seen.topButtonsTop = 0;
            if (engine::SceneObject* button = scene.Find("BtnMusic"))
                seen.topButtonsTop = static_cast<float>(engine::Platform::ScreenHeight()) -
                                     button->GetComponent<engine::RectTransform>()->GetScreenRect().YMax();
            AdWorld& world = AdWorld::Instance();
            if (world.IsConsentFormUp() && !seen.consentFormUpAt) seen.consentFormUpAt = now;
            if (!world.IsConsentFormUp() && seen.consentFormUpAt && !seen.consentAnsweredAt) seen.consentAnsweredAt = now;
            std::optional<AdWorld::FullScreenInfo> ad = world.FullScreenAd();
            if (ad && (!lastAd || lastAd->network != ad->network || lastAd->format != ad->format))
                seen.fullScreenAds.emplace_back(ad->network, ad->format);
            lastAd = ad;
            seen.lastFrameBanners.clear();
            seen.bannerBottom = 0;
            for (const AdWorld::BannerInfo& b : world.VisibleBanners()) {
                seen.lastFrameBanners.push_back(b.placement.network);
                const engine::Rect r = sdk::world::AdWorldOverlay::BannerRect(b.placement.widthPx, b.placement.heightPx,
                                                                             static_cast<int>(b.placement.anchor));
                seen.bannerBottom = std::max(seen.bannerBottom, r.YMax());
            }
        });
        return seen;
    }
};

TEST_P(AdsSession, ReachesTheConsentFormAndTheNetworksAds) {
    const SessionCase& c = GetParam();
    ASSERT_TRUE(AdWorld::Instance().Use(c.world));
    // The simulated player leaves the form to the session: only the session's tap answers it.
    sdk::world::AdWorldDescription world = AdWorld::Instance().Description();
    world.consent.answer.reset();
    AdWorld::Instance().SetDescription(world);

    const Seen seen = Play(40.5);

    ASSERT_TRUE(seen.consentFormUpAt) << "the first start showed no consent form";
    ASSERT_TRUE(seen.consentAnsweredAt) << "the session did not answer the consent form";
    EXPECT_LT(*seen.consentFormUpAt, 7.2) << "the consent screenshot is taken at 7.2 s";
    EXPECT_GT(*seen.consentAnsweredAt, 7.2);
    std::ifstream stored(_dir / "data" / "UmpConsent.json");
    std::stringstream storedText;
    storedText << stored.rdbuf();
    EXPECT_EQ(AdWorld::ParseStoredConsent(storedText.str()), sdk::world::StoredConsent::Consented);

    // The crown's unlock, then the reset button's interstitial, both from the serving network.
    const std::vector<std::pair<AdNetwork, AdFormat>> expected = {{c.serves, AdFormat::Reward},
                                                                  {c.serves, AdFormat::Interstitial}};
    EXPECT_EQ(seen.fullScreenAds, expected) << "seen: " << Describe(seen.fullScreenAds);
    EXPECT_EQ(engine::Preferences::GetInt("Lock1", 0), 1) << "the rewarded ad did not unlock the crown";
    EXPECT_EQ(engine::Preferences::GetInt("Lock1Group4", 0), 1);
    engine::Preferences::Close();

    EXPECT_EQ(seen.lastFrameBanners, std::vector<AdNetwork>{c.serves}) << "the network banner is not the one on screen";
    // The adapter's banner size moved the screen's controls below the banner, not under it.
    EXPECT_GT(seen.bannerBottom, 0.0f);
    EXPECT_GE(seen.topButtonsTop, seen.bannerBottom);
    // The networks in front of the serving one were asked first and found nothing.
    const std::vector<std::string> journal = AdWorld::Instance().Journal();
    auto asked = [&](std::string_view prefix) {
        return std::any_of(journal.begin(), journal.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
    };
    if (c.serves != AdNetwork::AdMob) {
        EXPECT_TRUE(asked("gma.reward.Load"));
    }
    if (c.serves == AdNetwork::OryxAds) {
        EXPECT_TRUE(asked("kidoz.loadreward"));
    }
    EXPECT_EQ(_log.Texts(engine::LogLevel::Error), std::vector<std::string>{});
}

// Each session on each world that the README's pictures come from.
INSTANTIATE_TEST_SUITE_P(, AdsSession,
                         ::testing::Values(SessionCase{"phone", "default", AdNetwork::AdMob},
                                           SessionCase{"phone-notch", "default", AdNetwork::AdMob},
                                           SessionCase{"tablet", "default", AdNetwork::AdMob},
                                           SessionCase{"phone", "admob-no-fill", AdNetwork::Kidoz},
                                           SessionCase{"phone-notch", "admob-no-fill", AdNetwork::Kidoz},
                                           SessionCase{"tablet", "admob-no-fill", AdNetwork::Kidoz},
                                           SessionCase{"phone", "oryxads-only", AdNetwork::OryxAds},
                                           SessionCase{"phone-notch", "oryxads-only", AdNetwork::OryxAds},
                                           SessionCase{"tablet", "oryxads-only", AdNetwork::OryxAds}),
                         CaseName);

// The showcase sessions that scripts/screenshots.sh plays for the README's dress-up pictures, in
// the ad world it plays them in: no consent is asked, so no form's real-time arrival decides where
// a tap lands. Each session ends on its dressed doll with nothing over her.
struct ShowcaseCase {
    const char* name;  // assets/Sessions/showcase-<name>.json
    const char* device;
    int screenWidth;  // 0: the profile's own screen
    int screenHeight;
    const char* doll;
    int group;                          // the list shown at the end
    std::set<std::string> wearing;      // what the picture shows her in
};

void PrintTo(const ShowcaseCase& c, std::ostream* out) { *out << c.name; }

// The doll's outfit and what covers her, at the end of a session.
struct DressedDoll {
    std::string doll;
    std::set<std::string> worn;
    int group = -1;
    std::set<std::string> over;  // panels, dialogs, forms and ads over the game
};

DressedDoll LookAtTheDoll(engine::World& world) {
    DressedDoll d;
    auto shown = [](const engine::Handle<engine::SceneObject>& o) { return o && o->ActiveInHierarchy(); };
    if (auto* screen = world.FindObjectOfType<game::GameDressUp>()) {
        if (game::Doll* doll = screen->doll.Get()) {
            d.doll = doll->GetSceneObject()->Name();
            for (const auto& item : doll->itemPrefabsForSlots)
                if (item) d.worn.insert(item->GetSceneObject()->Name());
        }
        d.group = screen->selectedItemGroupIndex;
        if (shown(screen->panelDollSelection)) d.over.insert("doll selection");
        if (shown(screen->popupUnequipQ)) d.over.insert("unequip");
        if (shown(screen->popupScreenshot)) d.over.insert("screenshot");
    }
    if (game::Locking* locking = game::Locking::Instance.Get(); locking && shown(locking->lockDialog))
        d.over.insert("lock dialog");
    if (AdWorld::Instance().IsConsentFormUp()) d.over.insert("consent form");
    if (AdWorld::Instance().FullScreenAd()) d.over.insert("full-screen ad");
    return d;
}

// The crown's rewarded video fails to open on the network that would serve it: the crown stays
// locked and the lock dialog comes back to tell the child, in words, instead of vanishing. Played
// up to just before the session's tap on the ad's close control.
class NoRewardSession : public FirstStart, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(NoRewardSession, TheLockDialogSaysTheVideoDidNotPlayAndTheCrownStaysLocked) {
    const SessionCase& c = GetParam();
    ASSERT_TRUE(AdWorld::Instance().Use(c.world));
    sdk::world::AdWorldDescription world = AdWorld::Instance().Description();
    world.consent.answer.reset();
    world.Format(c.serves, AdFormat::Reward).openFailureChance = 1;
    AdWorld::Instance().SetDescription(world);

    bool adOnScreen = false;
    std::set<std::string> over;
    std::string word;
    PlaySession(_dir, {c.device, 0, 0, "ads-" + std::string(c.device) + ".json", 20.5}, _log,
                [&](engine::World& scene, double) {
                    adOnScreen = adOnScreen || AdWorld::Instance().FullScreenAd().has_value();
                    over = LookAtTheDoll(scene).over;
                    word.clear();
                    if (game::LoadingReward* overlay = game::LoadingReward::instance.Get())
                        if (engine::SceneObject* w = overlay->noReward.Get(); w && w->ActiveInHierarchy())
                            word = w->GetComponentInChildren<engine::Text>(true)->GetText();
                });

    const std::vector<std::string> journal = AdWorld::Instance().Journal();
    const std::string show = c.serves == AdNetwork::OryxAds ? "oryxads.Show" : c.serves == AdNetwork::Kidoz ? "kidoz.showreward" : "gma.reward.Show";
    EXPECT_TRUE(std::any_of(journal.begin(), journal.end(), [&](const std::string& e) { return e.rfind(show, 0) == 0; }))
        << "the network's video was not asked for";
    EXPECT_FALSE(adOnScreen);
    EXPECT_EQ(over, std::set<std::string>{"lock dialog"});
    EXPECT_EQ(word, "Oops! The video didn't play to the end. Try again!");
    EXPECT_EQ(engine::Preferences::GetInt("Lock1", 0), 0);
    EXPECT_EQ(engine::Preferences::GetInt("Lock1Group4", 0), 0);
    engine::Preferences::Close();
}

INSTANTIATE_TEST_SUITE_P(, NoRewardSession,
                         ::testing::Values(SessionCase{"phone", "default", AdNetwork::AdMob},
                                           SessionCase{"phone", "admob-no-fill", AdNetwork::Kidoz},
                                           SessionCase{"phone", "oryxads-only", AdNetwork::OryxAds}),
                         CaseName);

class ShowcaseSession : public FirstStart, public ::testing::WithParamInterface<ShowcaseCase> {};

TEST_P(ShowcaseSession, EndsOnTheDressedDollOfItsPicture) {
    const ShowcaseCase& c = GetParam();
    ASSERT_TRUE(AdWorld::Instance().Use("not-required"));
    DressedDoll last;
    PlaySession(_dir, {c.device, c.screenWidth, c.screenHeight, "showcase-" + std::string(c.name) + ".json", 20}, _log,
                [&](engine::World& scene, double) { last = LookAtTheDoll(scene); });
    EXPECT_EQ(last.doll, std::string(c.doll) + "(Clone)");
    EXPECT_EQ(last.group, c.group);
    std::string worn;
    for (const std::string& item : last.worn) worn += item + " ";
    for (const std::string& item : c.wearing) EXPECT_TRUE(last.worn.count(item)) << item << " is not worn; worn: " << worn;
    EXPECT_EQ(last.over, std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    , ShowcaseSession,
    ::testing::Values(
        ShowcaseCase{"phone", "phone", 0, 0, "Maya", 6, {"bg_beach", "glasses_round", "hat_sunhat", "shoes_sandals"}},
        ShowcaseCase{"phone-notch", "phone-notch", 0, 0, "Maya", 4,
                     {"bottom_skirt", "hair_ponytail", "hat_bow", "top_tshirt_stripes"}},
        ShowcaseCase{"tablet", "tablet", 0, 0, "Lily", 5, {"bottom_flares", "hair_bob", "hat_sunhat", "pet_puppy"}},
        ShowcaseCase{"desktop", "desktop", 0, 0, "Maya", 0, {"bg_park", "bottom_flares", "hair_ponytail", "shoes_sneakers", "top_blouse"}},
        ShowcaseCase{"window-4x3", "desktop", 1024, 768, "Maya", 0, {"bg_park", "bottom_flares", "hair_ponytail", "shoes_sneakers", "top_blouse"}},
        ShowcaseCase{"window-21x9", "desktop", 2560, 1080, "Maya", 0, {"bg_park", "bottom_flares", "hair_ponytail", "shoes_sneakers", "top_blouse"}}),
    [](const ::testing::TestParamInfo<ShowcaseCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    });

}  // namespace
