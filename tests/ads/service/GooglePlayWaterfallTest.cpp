// The whole Google Play waterfall: the shipped ads-service template with its house-ad view, the
// store's real adapter set (AdMob, Kidoz, OryxAds, back-fill) built by the service's injection,
// the shipped configuration, a loopback priority server and the simulated ad worlds, on frames
// stepped by hand. Each row says which adapter serves each request in turn and whose banner is up.
// Then each full-screen format of each network and each house window, over a banner: no banner
// shows while the ad is up, and the one that was up comes back at its close.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ads/adapter_set/AdsImplementationsSetBuilder.h"
#include "ads/adapter_set/AppOpenEventDispatcher.h"
#include "ads/house/CrossPromoAdsView.h"
#include "ads/house/CrossPromoAdsWindow.h"
#include "ads/house/RegisterHouseClasses.h"
#include "ads/priority/RemotePriorityAndDisabling.h"
#include "ads/service/AdsService.h"
#include "ads/service/RegisterAdsServiceClasses.h"
#include "ads/support/PriorityServer.h"
#include "engine/EngineClasses.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/di/DiContainer.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "sdk/world/AdWorld.h"
#include "shell/config/AppConfigProvider.h"
#include "shell/config/IAppConfigProvider.h"
#include "shell/config/ServerUriProvider.h"
#include "shell/external/ExternalCmdsService.h"
#include "shell/external/IExternalCmdsService.h"
#include "shell/runtime/GlobalRoutinePlayer.h"
#include "shell/runtime/IMainThreadExecutor.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"
#include "support/FreshProcess.h"

namespace ads::testing {
namespace {

namespace fs = std::filesystem;
using sdk::world::AdFormat;
using sdk::world::AdNetwork;
using sdk::world::AdWorld;
using sdk::world::AdWorldDescription;
using sdk::world::FillPlan;

// One step of a session. Reward and Interstitial ask the service for an ad and note who served it
// ("at once" when the caller was answered without an ad); Banner notes whose banner is up.
struct Step {
    enum class Kind { Wait, Reward, Interstitial, ShowBanners, Banner };
    Kind kind = Kind::Wait;
    double seconds = 0;
};
Step Wait(double seconds) { return {Step::Kind::Wait, seconds}; }
const Step Reward{Step::Kind::Reward};
const Step Interstitial{Step::Kind::Interstitial};
const Step ShowBanners{Step::Kind::ShowBanners};
const Step Banner{Step::Kind::Banner};

struct Row {
    std::string name;
    std::string world;                               // a shipped ad world
    std::function<void(AdWorldDescription&)> tweak;  // changes to it, if any
    int status = 200;                                // the priority server's answer
    std::string body;
    std::vector<Step> steps;
    std::vector<std::string> served;  // one entry per Reward, Interstitial and Banner step
    std::vector<std::string> started;  // the networks whose SDK was started: the file's, no other
    std::string cache;                 // the priority file an earlier run cached, if any
};
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const std::string SHIPPED_ORDER = R"({"ads_priority": ["admob", "kidoz_standalone", "oryxads_standalone"]})";

void NeverFills(AdWorldDescription& d, AdNetwork network) {
    for (auto& format : d.Network(network).formats) format.fill.kind = FillPlan::Kind::Never;
}

// Requests come back to back: each ad is closed as soon as it is up, so the adapter that served
// it is reloading when the next request comes and the next one down serves.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"ShippedOrderCascadesDownAndBack", "default", {}, 200, SHIPPED_ORDER,
         {Wait(8), Reward, Reward, Reward, Reward, Wait(5), Reward},
         {"Admob", "Kidoz", "OryxAds", "BackFill", "Admob"}, {"Admob", "Kidoz", "OryxAds"}, ""},
        {"KidozFirstThenAdmobAndOryxAdsDisabled", "default", {}, 200,
         R"({"ads_priority": ["kidoz_standalone", "admob"]})",
         {Wait(8), Reward, Reward, Reward, Wait(5), Reward},
         {"Kidoz", "Admob", "BackFill", "Kidoz"}, {"Admob", "Kidoz"}, ""},
        {"EmptyListLeavesTheHouseAdAlone", "default", {}, 200, R"({"ads_priority": []})",
         {Wait(8), Reward, Reward, Interstitial},
         {"BackFill", "BackFill", "BackFill"}, {}, ""},
        {"FailedDownloadWithoutCacheUsesTheBuiltInCopy", "default", {}, 500, "server error",
         {Wait(8), Reward, Reward, Reward, Reward},
         {"Admob", "Kidoz", "OryxAds", "BackFill"}, {"Admob", "Kidoz", "OryxAds"}, ""},
        {"ANetworkThatNeverFillsHandsEveryRequestOn", "default",
         [](AdWorldDescription& d) { NeverFills(d, AdNetwork::AdMob); }, 200, SHIPPED_ORDER,
         {Wait(8), Reward, Reward, Reward, Wait(5), Reward, Reward},
         {"Kidoz", "OryxAds", "BackFill", "Kidoz", "OryxAds"}, {"Admob", "Kidoz", "OryxAds"}, ""},
        {"NoFillWorldServesOnlyTheHouseAd", "no-fill", {}, 200, SHIPPED_ORDER,
         {Wait(8), Reward, Interstitial, Wait(20), Reward},
         {"BackFill", "BackFill", "BackFill"}, {"Admob", "Kidoz", "OryxAds"}, ""},
        {"SlowWorldServesTheHouseAdUntilANetworkLoaded", "slow", {}, 200, SHIPPED_ORDER,
         {Wait(3), Reward, Wait(40), Reward},
         {"BackFill", "Admob"}, {"Admob", "Kidoz", "OryxAds"}, ""},
        {"InterstitialCooldownAnswersAtOnce", "default", {}, 200, SHIPPED_ORDER,
         {Wait(8), Interstitial, Interstitial, Wait(61), Interstitial},
         {"Admob", "at once", "Admob"}, {"Admob", "Kidoz", "OryxAds"}, ""},
        {"NetworkBannerReplacesTheHouseBannerAtTheRecheckOnly", "default", {}, 200, SHIPPED_ORDER,
         {ShowBanners, Banner, Wait(5), Banner, Wait(30), Banner, Wait(60), Banner},
         {"BackFill", "BackFill", "Admob", "Admob"}, {"Admob", "Kidoz", "OryxAds"}, ""},
        {"HigherNetworkBannerReplacesALowerOne", "default",
         [](AdWorldDescription& d) { d.Format(AdNetwork::AdMob, AdFormat::Banner).latencySeconds = 40; }, 200,
         SHIPPED_ORDER,
         {ShowBanners, Wait(35), Banner, Wait(30), Banner},
         {"Kidoz", "Admob"}, {"Admob", "Kidoz", "OryxAds"}, ""},
        {"HouseBannerNeverReplacesANetworkBanner", "no-fill",
         [](AdWorldDescription& d) { d.Format(AdNetwork::OryxAds, AdFormat::Banner).fill.kind = FillPlan::Kind::Always; },
         200, SHIPPED_ORDER,
         {ShowBanners, Wait(35), Banner, Wait(90), Banner},
         {"OryxAds", "OryxAds"}, {"Admob", "Kidoz", "OryxAds"}, ""},
        {"FailedDownloadUsesTheCachedFile", "default", {}, 500, "server error",
         {Wait(8), Reward, Reward, Reward},
         {"OryxAds", "Kidoz", "BackFill"}, {"Kidoz", "OryxAds"},
         R"({"ads_priority": ["oryxads_standalone", "kidoz_standalone"]})"},
    };
    return rows;
}

std::string NetworkName(AdNetwork network) {
    switch (network) {
        case AdNetwork::AdMob: return "Admob";
        case AdNetwork::Kidoz: return "Kidoz";
        case AdNetwork::OryxAds: return "OryxAds";
    }
    return "?";
}

class GooglePlayAdsStack : public test::FreshProcess {
protected:
    static constexpr double FRAME = 0.05;

    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("pavlette_waterfall_" + std::to_string(::getpid()));
        fs::remove_all(dataDir);  // no cached priority file
        engine::Platform::SetPersistentDataPath(dataDir);
        engine::Platform::SetReachabilityOverride(engine::NetworkReachability::ViaLocalAreaNetwork);
        ASSERT_TRUE(engine::Platform::SetDeviceProfile("phone"));
        shell::ServerUriProvider::SetAdConfigUriOverride(server.BaseUri());
        engine::AudioDevice::SetPaused(false);
        engine::RegisterEngineClasses();
        RegisterHouseClasses();
        RegisterAdsServiceClasses();
    }
    void TearDown() override {
        AdWorld::Instance().WaitWorkerIdle();
        engine::AudioDevice::SetPaused(false);
        shell::ServerUriProvider::SetAdConfigUriOverride(std::nullopt);
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }
    // The composition root's bindings that the ads service needs, the service made from its
    // template, started with the formats the game asks for (or `formats`), once the priority step
    // has finished.
    void Start(const Row& row, const std::vector<AdsType>& formats = {AdsType::AppOpen, AdsType::Banner,
                                                                       AdsType::Interstitial, AdsType::Reward}) {
        ASSERT_TRUE(AdWorld::Instance().Use(row.world));
        if (row.tweak) {
            AdWorldDescription d = AdWorld::Instance().Description();
            row.tweak(d);
            AdWorld::Instance().SetDescription(d);
        }
        AdWorld::Instance().WriteStoredConsent(sdk::world::StoredConsent::Consented);
        server.Answer(row.status, row.body);
        if (!row.cache.empty()) {
            fs::create_directories(RemotePriorityAndDisabling::CacheFilePath().parent_path());
            std::ofstream(RemotePriorityAndDisabling::CacheFilePath()) << row.cache;
        }

        engine::SceneObject* tmpl = engine::SceneFile::LoadTemplate(world, "Templates/Ads/AdsService");
        ASSERT_NE(tmpl, nullptr);
        container.BindInterfacesAndSelfTo<shell::AppConfigProvider, shell::IAppConfigProvider>().NonLazy();
        container.BindInterfacesAndSelfTo<AdsService, IAdsService, IAdsDebugInfo>().FromTemplateCopy(tmpl).NonLazy();
        container.Bind<IAppOpenEventDispatcher>().To<AppOpenEventDispatcher>();
        container.Bind<shell::GlobalRoutinePlayer>().FromNewComponentOnNewObject();
        container.Bind<AdsImplementationsSetBuilder>();
        container.Bind<RemotePriorityAndDisabling>();
        container.Bind<shell::IMainThreadExecutor>().To<shell::OryxMainThreadDispatcher>().FromNewComponentOnNewObject();
        container.Bind<shell::IExternalCmdsService>().To<shell::ExternalCmdsService>().FromNewComponentOnNewObject();
        container.CompleteInstallation();
        container.Resolve<shell::IMainThreadExecutor>();  // drains from the first frame
        service = container.Resolve<AdsService>();
        ASSERT_NE(service, nullptr);
        ASSERT_EQ(service->Implementations().size(), 4u);
        if (auto* view = service->GetSceneObject()->GetComponentInChildren<CrossPromoAdsView>(true))
            view->SetWindowPicker([](std::size_t) { return std::size_t{0}; });
        service->Init(formats);
        // The download runs on a server thread: frames of real time only until it has ended.
        for (int i = 0; i < 10000 && !log.ContainsSubstring(engine::LogLevel::Info, "RemotePriority.Process DONE"); ++i) {
            world.Step(0.001, 0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(log.ContainsSubstring(engine::LogLevel::Info, "RemotePriority.Process DONE"));
    }

    void Frame() {
        world.Step(FRAME);
        AdWorld::Instance().WaitWorkerIdle();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += FRAME) Frame();
    }
    bool FramesUntil(const std::function<bool()>& done, double maxSeconds) {
        for (double t = 0; t < maxSeconds && !done(); t += FRAME) Frame();
        return done();
    }

    // Who has the full-screen ad of `type` on screen now.
    std::string Serving(AdsType type) const {
        if (auto ad = AdWorld::Instance().FullScreenAd()) return NetworkName(ad->network);
        for (const auto& impl : service->ImplementationsToTrack())
            if (!AdsService::IsRealAd(impl.get()) && impl->IsExecutionNow(type)) return impl->ImplId();
        return "nothing";
    }
    // Ends the ad on screen the way a child in a hurry does: the close button as soon as it is up.
    void CloseAtOnce() {
        Run(2 * FRAME);
        if (AdWorld::Instance().FullScreenAd()) {
            AdWorld::Instance().CloseFullScreenAd();
            return;
        }
        for (auto* window : service->GetSceneObject()->GetComponentsInChildren<CrossPromoAdsWindow>(true))
            if (window->GetSceneObject()->ActiveInHierarchy()) window->Skip();
    }
    // A full-screen request; the caller must hear back once and the game be released.
    std::string Request(Step::Kind kind) {
        int calls = 0;
        const AdsType type = kind == Step::Kind::Reward ? AdsType::Reward : AdsType::Interstitial;
        if (kind == Step::Kind::Reward)
            service->ShowReward([&](bool) { ++calls; });
        else
            service->ShowInterstitial([&] { ++calls; });
        const std::string served = calls == 1 ? "at once" : Serving(type);
        if (calls == 0) CloseAtOnce();
        EXPECT_TRUE(FramesUntil([&] { return calls > 0; }, 3)) << served << " never answered";
        Run(2 * FRAME);
        EXPECT_EQ(calls, 1) << served;
        EXPECT_FALSE(service->IsAnyFullscreenAdsShowing()) << served;
        EXPECT_FALSE(engine::AudioDevice::IsPaused()) << served;
        return served;
    }
    std::string BannerOwner() const {
        std::string owners;
        for (const auto& impl : service->ImplementationsToTrack())
            if (impl->IsExecutionNow(AdsType::Banner)) owners += (owners.empty() ? "" : "+") + impl->ImplId();
        return owners.empty() ? "none" : owners;
    }

    fs::path dataDir;
    PriorityServer server;
    engine::World world;
    engine::LogCapture log;
    engine::DiContainer container{world};
    AdsService* service = nullptr;
};

class GooglePlayWaterfallTest : public GooglePlayAdsStack, public ::testing::WithParamInterface<Row> {};

TEST_P(GooglePlayWaterfallTest, ServesEachRequestFromTheHighestReadyAdapter) {
    const Row& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(row));
    std::vector<std::string> served;
    for (const Step& step : row.steps) {
        switch (step.kind) {
            case Step::Kind::Wait: Run(step.seconds); break;
            case Step::Kind::Reward:
            case Step::Kind::Interstitial: served.push_back(Request(step.kind)); break;
            case Step::Kind::ShowBanners: service->ShowBanners(); break;
            case Step::Kind::Banner: served.push_back(BannerOwner()); break;
        }
    }
    EXPECT_EQ(served, row.served);
    std::vector<std::string> started;
    for (const auto& [network, entry] : {std::pair<std::string, std::string>{"Admob", "gma.MobileAds.Initialize"},
                                         {"Kidoz", "kidoz.init"},
                                         {"OryxAds", "oryxads.Initialize"}}) {
        const auto journal = AdWorld::Instance().Journal();
        if (std::any_of(journal.begin(), journal.end(), [&](const std::string& e) { return e.rfind(entry, 0) == 0; }))
            started.push_back(network);
    }
    EXPECT_EQ(started, row.started) << "a network the priority file leaves out is never started";
    // Only a good download is cached; a failed one leaves the cache as it was.
    if (row.status != 200) {
        std::ifstream cached(RemotePriorityAndDisabling::CacheFilePath());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(cached), {}), row.cache);
    } else {
        EXPECT_TRUE(fs::exists(RemotePriorityAndDisabling::CacheFilePath()));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, GooglePlayWaterfallTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

// A full-screen ad over a banner. The ad comes `after` seconds into the run: at 8 s the house
// banner is up and AdMob's has loaded behind it (the re-check at 30 s has not swapped them yet);
// at 35 s the serving world's network banner is up. The ad stays up past a re-check.
struct OverBannerCase {
    std::string name;
    std::string world;
    std::function<void(AdWorldDescription&)> tweak;
    AdsType format;
    double after;
    std::string serves;       // whose ad covers the screen
    std::string bannerUp;     // whose banner is up before it, and again after it
    std::string afterReCheck; // whose banner is up a re-check period after the close
};
void PrintTo(const OverBannerCase& c, std::ostream* os) { *os << c.name; }

// Only the house ad has full-screen ads; every network still fills banners.
void OnlyBannersFill(AdWorldDescription& d) {
    for (AdNetwork network : {AdNetwork::AdMob, AdNetwork::Kidoz, AdNetwork::OryxAds})
        for (AdFormat format : {AdFormat::Interstitial, AdFormat::Reward, AdFormat::RewardedInterstitial, AdFormat::AppOpen})
            d.Format(network, format).fill.kind = FillPlan::Kind::Never;
}

const std::vector<OverBannerCase>& OverBannerCases() {
    static const std::vector<OverBannerCase> cases = {
        {"AdmobRewardOverTheHouseBanner", "default", {}, AdsType::Reward, 8, "Admob", "BackFill", "Admob"},
        {"AdmobInterstitialOverTheHouseBanner", "default", {}, AdsType::Interstitial, 8, "Admob", "BackFill", "Admob"},
        {"AdmobRewardedInterstitialOverTheHouseBanner", "default", {}, AdsType::RewardedInterstitial, 8, "Admob",
         "BackFill", "Admob"},
        {"AdmobRewardOverItsOwnBanner", "default", {}, AdsType::Reward, 35, "Admob", "Admob", "Admob"},
        {"AdmobInterstitialOverItsOwnBanner", "default", {}, AdsType::Interstitial, 35, "Admob", "Admob", "Admob"},
        {"KidozRewardOverItsOwnBanner", "admob-no-fill", {}, AdsType::Reward, 35, "Kidoz", "Kidoz", "Kidoz"},
        {"KidozInterstitialOverItsOwnBanner", "admob-no-fill", {}, AdsType::Interstitial, 35, "Kidoz", "Kidoz", "Kidoz"},
        {"OryxAdsRewardOverItsOwnBanner", "oryxads-only", {}, AdsType::Reward, 35, "OryxAds", "OryxAds", "OryxAds"},
        {"OryxAdsInterstitialOverItsOwnBanner", "oryxads-only", {}, AdsType::Interstitial, 35, "OryxAds", "OryxAds",
         "OryxAds"},
        {"HouseRewardWindowOverTheHouseBanner", "default", OnlyBannersFill, AdsType::Reward, 8, "BackFill", "BackFill",
         "Admob"},
        {"HouseInterstitialWindowOverTheHouseBanner", "default", OnlyBannersFill, AdsType::Interstitial, 8, "BackFill",
         "BackFill", "Admob"},
        {"HouseRewardedInterstitialWindowOverTheHouseBanner", "default", OnlyBannersFill,
         AdsType::RewardedInterstitial, 8, "BackFill", "BackFill", "Admob"},
        {"HouseRewardWindowOverAnAdmobBanner", "default", OnlyBannersFill, AdsType::Reward, 35, "BackFill", "Admob",
         "Admob"},
    };
    return cases;
}

class FullScreenOverBannerTest : public GooglePlayAdsStack, public ::testing::WithParamInterface<OverBannerCase> {
protected:
    CrossPromoAdsWindow* OpenHouseWindow(AdsType type) const {
        for (auto* window : service->GetSceneObject()->GetComponentsInChildren<CrossPromoAdsWindow>(true))
            if (window->AdsType() == type && window->GetSceneObject()->ActiveInHierarchy()) return window;
        return nullptr;
    }
    // Banners on screen: the networks' in the ad world, the house banner in the view.
    std::string BannersOnScreen() const {
        std::string on;
        for (const AdWorld::BannerInfo& b : AdWorld::Instance().VisibleBanners())
            on += (on.empty() ? "" : "+") + NetworkName(b.placement.network);
        if (OpenHouseWindow(AdsType::Banner)) on += (on.empty() ? "" : "+") + std::string("BackFill");
        return on.empty() ? "none" : on;
    }
};

TEST_P(FullScreenOverBannerTest, NoBannerShowsWhileTheAdIsUpAndTheOneThatWasUpComesBack) {
    const OverBannerCase& c = GetParam();
    Row row{c.name, c.world, c.tweak, 200, SHIPPED_ORDER, {}, {}, {}, ""};
    ASSERT_NO_FATAL_FAILURE(Start(row, {AdsType::AppOpen, AdsType::Banner, AdsType::Interstitial, AdsType::Reward,
                                        AdsType::RewardedInterstitial}));
    service->ShowBanners();
    Run(c.after);
    ASSERT_EQ(BannerOwner(), c.bannerUp);
    ASSERT_EQ(BannersOnScreen(), c.bannerUp);
    int updates = 0;
    service->SubscribeOnBannerStateUpdated([&] { ++updates; });
    const std::size_t journalBefore = AdWorld::Instance().Journal().size();

    int calls = 0;
    if (c.format == AdsType::Interstitial)
        service->ShowInterstitial([&] { ++calls; });
    else if (c.format == AdsType::Reward)
        service->ShowReward([&](bool) { ++calls; });
    else
        service->ShowRewardedInterstitial([&](bool) { ++calls; });
    auto adUp = [&] {
        if (auto ad = AdWorld::Instance().FullScreenAd()) return NetworkName(ad->network);
        return std::string(OpenHouseWindow(c.format) ? "BackFill" : "nothing");
    };
    ASSERT_TRUE(FramesUntil([&] { return adUp() != "nothing"; }, 1)) << "no ad came";
    ASSERT_EQ(adUp(), c.serves);

    // Every frame of the ad, past a banner re-check.
    std::set<std::string> bannersUnderTheAd;
    for (double t = 0; t < 31; t += FRAME) {
        Frame();
        ASSERT_EQ(adUp(), c.serves) << "the ad went by itself";
        bannersUnderTheAd.insert(BannersOnScreen());
        bannersUnderTheAd.insert(BannerOwner());
    }
    EXPECT_EQ(bannersUnderTheAd, std::set<std::string>{"none"});
    EXPECT_EQ(service->GetBannerSize(), (engine::Vector2{0, 0}));
    EXPECT_EQ(updates, 1) << "the banner went once";

    if (CrossPromoAdsWindow* window = OpenHouseWindow(c.format))
        window->Close();
    else
        AdWorld::Instance().CloseFullScreenAd();
    ASSERT_TRUE(FramesUntil([&] { return calls == 1; }, 2)) << "the caller never heard back";
    Run(2 * FRAME);
    EXPECT_EQ(BannerOwner(), c.bannerUp);
    EXPECT_EQ(BannersOnScreen(), c.bannerUp);
    EXPECT_EQ(updates, 2) << "the banner came back once";

    // A network's banner was hidden and shown again, never dropped and asked for anew.
    const std::map<std::string, std::vector<std::string>> renewals = {
        {"Admob", {"gma.BannerView", "gma.Banner.Load", "gma.Banner.Destroy"}},
        {"Kidoz", {"kidoz.loadbanner"}},
        {"OryxAds", {"oryxads.Banner.Load", "oryxads.Banner.Hide destroy=1"}}};
    const std::vector<std::string> journal = AdWorld::Instance().Journal();
    if (auto it = renewals.find(c.bannerUp); it != renewals.end()) {
        for (std::size_t i = journalBefore; i < journal.size(); ++i)
            for (const std::string& call : it->second) EXPECT_NE(journal[i].rfind(call, 0), 0u) << journal[i];
    }

    Run(31);
    EXPECT_EQ(BannerOwner(), c.afterReCheck) << "the re-check swaps in a better banner";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(, FullScreenOverBannerTest, ::testing::ValuesIn(OverBannerCases()),
                         [](const ::testing::TestParamInfo<OverBannerCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ads::testing
