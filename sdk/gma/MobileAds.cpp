/*
 * Keeps the request settings and start-up state in one process-wide State, and uses the simulated
 * ad world to journal calls and deliver callbacks. Initialize marks the SDK started only when its
 * posted callback runs, and OpenAdInspector depends on that mark. A reset of the world's run puts
 * the state back to its defaults.
 */
#include "sdk/gma/MobileAds.h"

#include <atomic>
#include <mutex>

#include "sdk/world/AdWorld.h"

namespace sdk::gma {
namespace {

using world::AdNetwork;
using world::AdWorld;

// The mutex is for the configuration, which is copied whole; the atomics can be read without it.
struct State {
    std::mutex mutex;
    RequestConfiguration configuration;
    std::atomic<bool> initialized{false};
    std::atomic<int> initializeCalls{0};
};

State& S() {
    static State* state = [] {
        // Not deleted, so the reset listener and posted callbacks that refer to it stay valid
        // until the process ends.
        auto* s = new State;
        AdWorld::Instance().AddRunResetListener([s] {
            std::lock_guard lock(s->mutex);
            s->configuration = RequestConfiguration();
            s->initialized = false;
            s->initializeCalls = 0;
        });
        return s;
    }();
    return *state;
}

}  // namespace

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    std::lock_guard lock(S().mutex);
    S().configuration = configuration;
    std::string ids;
    for (const std::string& id : configuration.GetTestDeviceIds()) ids += (ids.empty() ? "" : ",") + id;
    AdWorld::Instance().Record("gma.MobileAds.SetRequestConfiguration tag=" +
                               std::to_string(static_cast<int>(configuration.GetTagForChildDirectedTreatment())) +
                               " testDevices=" + ids);
}

RequestConfiguration MobileAds::GetRequestConfiguration() {
    std::lock_guard lock(S().mutex);
    // The caller gets a copy made under the lock, so later settings do not change it.
    return S().configuration;
}

void MobileAds::Initialize(std::function<void(InitializationStatus)> callback) {
    State& s = S();
    ++s.initializeCalls;
    AdWorld& world = AdWorld::Instance();
    world.Record("gma.MobileAds.Initialize");
    world::NetworkBehaviour b = world.Network(AdNetwork::AdMob);
    world.PostNetwork(AdNetwork::AdMob, b.initLatencySeconds, [&s, callback] {
        // Set before the callback runs, so IsInitialized is already true inside it.
        s.initialized = true;
        InitializationStatus status;
        status.adapterStatus["com.google.android.gms.ads.MobileAds"] = "ready";
        if (callback) callback(status);
    });
}

void MobileAds::OpenAdInspector(std::function<void(std::optional<AdInspectorError>)> callback) {
    AdWorld& world = AdWorld::Instance();
    world.Record("gma.MobileAds.OpenAdInspector");
    // Refused until the start's latency has passed, even if Initialize was already called. The
    // error is posted, not called from here.
    if (!S().initialized) {
        if (callback)
            world.PostNetwork(AdNetwork::AdMob, 0, [callback] {
                callback(AdInspectorError(0, "The Mobile Ads SDK has not been initialized."));
            });
        return;
    }
    world.OpenInspector([callback] {
        if (callback)
            AdWorld::Instance().PostNetwork(AdNetwork::AdMob, 0, [callback] { callback(std::nullopt); });
    });
}

bool MobileAds::IsInitialized() { return S().initialized; }
int MobileAds::InitializeCallCount() { return S().initializeCalls; }

}  // namespace sdk::gma
