/*
 * Sets up the services an AdMob adapter resolves, then lets a test drive the adapter frame by
 * frame and observe it from outside. A test first edits Store() and calls UseWorld, then StartAll
 * builds and starts the adapter, and StepFor or StepUntil moves time on. Results are read from two
 * records: the info lines captured in the log and the journal of the simulated ad world. Load
 * times come from Step comparing journal counts between frames, so TrackLoads has to be called
 * before the loads it should see.
 */
#pragma once
// An AdMob adapter in a small container, against the simulated ad world on the test world's
// clock: configuration, routine player, main-thread dispatcher and a recording app-open gate.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/contracts/IAppOpenEventDispatcher.h"
#include "ads/networks/admob/AdmobImplementation.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/di/DiContainer.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "sdk/ump/ConsentInformation.h"
#include "sdk/world/AdWorld.h"
#include "shell/config/IAppConfigProvider.h"
#include "shell/config/TargetStore.h"
#include "shell/runtime/GlobalRoutinePlayer.h"
#include "shell/runtime/IMainThreadExecutor.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"
#include "support/FreshProcess.h"

namespace admob_test {

class ConfigProvider final : public shell::IAppConfigProvider {
public:
    const shell::AppConfig& AppConfig() const override { return config; }
    shell::AppConfig config;
};

// Stands in for the service's decision on app-open ads: it notes which adapter asked and does
// nothing more, so an ad appears only if the test itself calls ShowAppOpen.
class RecordingAppOpenGate final : public ads::IAppOpenEventDispatcher {
public:
    shell::ListenerId SubscribeOnOnAppOpenRequestToShow(RequestListener listener) override {
        return requests.AddListener(std::move(listener));
    }
    void UnsubscribeOnOnAppOpenRequestToShow(shell::ListenerId id) override { requests.RemoveListener(id); }
    void DispatchShowEvent(ads::IAdsImplementation* implementation) override { dispatched.push_back(implementation); }
    void Pause(bool) override {}

    shell::Event<ads::IAdsImplementation*> requests;
    std::vector<ads::IAdsImplementation*> dispatched;
};

class AdmobFixture : public test::FreshProcess {
protected:
    // Seconds per step, and so the resolution of the times measured here; tolerances in the tests
    // are given as multiples of it.
    static constexpr double FRAME = 0.05;

    void SetUp() override {
        // A process-wide override, which is why TearDown clears it again.
        engine::Platform::SetReachabilityOverride(engine::NetworkReachability::ViaLocalAreaNetwork);
        shell::MobileStoreConfig& store = provider.config.MobileStoreConfigs[shell::TargetStore::StoreId()];
        store.Admob_idInterstitial = "unit-interstitial";
        store.Admob_idReward = "unit-reward";
        store.Admob_idRewardInterstitial = "unit-rewarded-interstitial";
        store.Admob_idBanner = "unit-banner";
        store.Admob_idAppopen = "unit-app-open";
        store.Admob_useAppOpen = true;
        container.Bind<shell::IAppConfigProvider>().FromInstance(&provider);
        container.Bind<shell::GlobalRoutinePlayer>().FromNewComponentOnNewObject();
        container.Bind<shell::IMainThreadExecutor>().To<shell::OryxMainThreadDispatcher>().FromNewComponentOnNewObject();
        container.Bind<ads::IAppOpenEventDispatcher>().FromInstance(&gate);
        container.CompleteInstallation();
        container.Resolve<shell::IMainThreadExecutor>();  // the dispatcher drains from the first frame
    }
    void TearDown() override {
        // The adapter goes first, while the container, the provider and the gate it was built on
        // are still alive.
        adapter.reset();
        engine::Platform::SetReachabilityOverride(std::nullopt);
    }

    shell::MobileStoreConfig& Store() { return provider.config.MobileStoreConfigs[shell::TargetStore::StoreId()]; }
    // A new run of `description` in which the player's consent is already stored.
    void UseWorld(sdk::world::AdWorldDescription description, bool consentStored = true);
    ads::AdmobImplementation& MakeAdapter() {
        adapter = std::make_unique<ads::AdmobImplementation>(container);
        return *adapter;
    }
    // Every format the composition root prepares.
    void StartAll() {
        MakeAdapter().Init({ads::AdsType::AppOpen, ads::AdsType::Banner, ads::AdsType::Interstitial,
                            ads::AdsType::Reward, ads::AdsType::RewardedInterstitial});
    }
    void StepFor(double seconds) {
        // The small margin absorbs rounding in the repeated addition: for 1 s, a sum that ends a
        // hair below 1 after 20 steps must not add a 21st.
        for (double t = 0; t < seconds - 1e-9; t += FRAME) Step();
    }
    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more after the last step. False means the time ran out.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds = 30) {
        for (double t = 0; t < maxSeconds; t += FRAME) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // From now on, the real times at which the SDK is asked to load `format` ("interstitial",
    // "reward", ...), seen at the end of each frame.
    void TrackLoads(const std::string& format) {
        // The dot after the format keeps "reward" from also matching a longer name that starts
        // with it. Starting from the present count leaves earlier loads out.
        _tracked = "gma." + format + ".Load";
        _seen = JournalCount(_tracked);
        _loadTimes.clear();
    }
    const std::vector<double>& LoadTimes() const { return _loadTimes; }
    // Info lines of one script ("Admob - Reward") with this text.
    int Lines(const std::string& script, const std::string& text) const {
        int n = 0;
        for (const std::string& line : log.Texts(engine::LogLevel::Info)) n += line == script + " - " + text;
        return n;
    }
    std::vector<std::string> ScriptLines(const std::string& script) const {
        std::vector<std::string> lines;
        // The separator is part of the match, so "Admob - Reward" does not pick up lines of "Admob
        // - RewardedInterstitial". The 3 skips the separator: "Admob - Reward - Init" gives
        // "Init".
        for (const std::string& line : log.Texts(engine::LogLevel::Info))
            if (line.rfind(script + " - ", 0) == 0) lines.push_back(line.substr(script.size() + 3));
        return lines;
    }
    // Journal entries that start with `prefix`.
    static int JournalCount(const std::string& prefix) {
        int n = 0;
        for (const std::string& entry : sdk::world::AdWorld::Instance().Journal()) n += entry.rfind(prefix, 0) == 0;
        return n;
    }

    void Step() {
        world.Step(FRAME);
        if (_tracked.empty()) return;
        // Adds one time for each new journal entry, so two loads within one frame are both kept,
        // with the same time.
        for (int n = JournalCount(_tracked); _seen < n; ++_seen)
            _loadTimes.push_back(engine::Time::RealtimeSinceStartup());
    }

    std::string _tracked;
    int _seen = 0;
    std::vector<double> _loadTimes;

    // Declared before the container, which is constructed from it; members are built in this
    // order.
    engine::World world;
    engine::DiContainer container{world};
    ConfigProvider provider;
    RecordingAppOpenGate gate;
    engine::LogCapture log;
    std::unique_ptr<ads::AdmobImplementation> adapter;
};

}  // namespace admob_test
