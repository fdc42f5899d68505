// The ad sessions of assets/Sessions (ads-<device>.json), played through the executable's frame
// loop on the shipped scenes and worlds, as scripts/ad_screenshots.sh plays them for the README's
// pictures: the session's own tap answers the consent form of the first start, the crown's
// rewarded unlock and the reset button's interstitial are served by the network the world lets
// fill, and that network's banner has replaced the house banner by the end. What was on screen is
// read off the ad world every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ads/networks/admob/AdmobImplementation.h"
#include "ads/networks/kidoz/KidozImplementation.h"
#include "ads/networks/oryxads/OryxAdsImplementation.h"
#include "ads/service/AdsService.h"
#include "ads/support/PriorityServer.h"
#include "engine/EngineClasses.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/di/SceneContext.h"
#include "engine/input/Input.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"
#include "game/GameClasses.h"
#include "engine/ui/RectTransform.h"
#include "sdk/world/AdWorld.h"
#include "sdk/world/AdWorldOverlay.h"
#include "shell/ShellClasses.h"
#include "shell/composition/RegisterCompositionClasses.h"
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

class AdsSession : public ::testing::TestWithParam<SessionCase> {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() /
               ("pavlette_ads_session_" + std::to_string(::getpid()) + "_" + CaseName({GetParam(), 0}));
        fs::remove_all(_dir);
        engine::Platform::ResetForTests();
        // A first start in a fresh process: nothing asked yet, no ad SDK started.
        AdWorld::Instance().ResetForTests();
        ads::AdmobImplementation::ResetStateForTests();
        ads::KidozImplementation::ResetStateForTests();
        ads::OryxAdsImplementation::ResetStateForTests();
        engine::Localization::SetLanguage("en");
        _priorityServer.Answer(200, engine::Resources::LoadText("RemotePriority/remotePriority_gp").value_or(""));
        shell::ServerUriProvider::SetAdConfigUriOverride(_priorityServer.BaseUri());
    }
    void TearDown() override {
        shell::ServerUriProvider::SetAdConfigUriOverride(std::nullopt);
        engine::Localization::Reset();
        engine::Platform::ResetForTests();
        AdWorld::Instance().ResetForTests();
        engine::Input::Reset();
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

    Seen Play(double seconds) {
        const SessionCase& c = GetParam();
        engine::AppOptions options;
        options.headless = true;
        options.device = c.device;
        options.dataDir = (_dir / "data").string();
        options.inputScript =
            (engine::Resources::AssetsDir() / "Sessions" / ("ads-" + std::string(c.device) + ".json")).string();
        options.seconds = seconds;  // at the executable's own 60 frames per second
        engine::ApplicationConfig config;
        config.startScene = "Loading";
        config.setup = [](engine::World& world) {
            engine::RegisterEngineClasses();
            shell::RegisterShellClasses();
            shell::RegisterCompositionClasses();
            game::RegisterGameClasses();
            engine::SceneContext::InstallSceneHook(world);
        };
        Seen seen;
        long frames = 0;
        bool priorityDone = false;
        std::optional<AdWorld::FullScreenInfo> lastAd;
        config.afterFrame = [&](engine::World& scene) {
            seen.topButtonsTop = 0;
            if (engine::SceneObject* button = scene.Find("BtnMusic"))
                seen.topButtonsTop = static_cast<float>(engine::Platform::ScreenHeight()) -
                                     button->GetComponent<engine::RectTransform>()->GetScreenRect().YMax();
            const double now = static_cast<double>(++frames) * options.fixedStep;
            // Frames keep real time while the priority download runs, as on a device.
            if (!priorityDone && scene.FindObjectOfType<ads::AdsService>()) {
                priorityDone = _log.Contains(engine::LogLevel::Info, "RemotePriority.Process DONE");
                if (!priorityDone) std::this_thread::sleep_for(std::chrono::duration<double>(options.fixedStep));
            }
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
        };
        EXPECT_EQ(engine::Application::Run(options, config), 0);
        EXPECT_TRUE(priorityDone);
        return seen;
    }

    fs::path _dir;
    ads::testing::PriorityServer _priorityServer;
    engine::LogCapture _log;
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

}  // namespace
