#pragma once
// The Google Mobile Ads stand-in's entry points: the request configuration, the SDK start and the
// ad inspector. Behaviour comes from the simulated ad world (sdk/world/AdWorld.h); the start-up
// callback comes once, after the world's AdMob start latency, on AdMob's callback thread.
//
// Tests: set the world with sdk::world::AdWorld::Instance().SetDescription (or ResetForTests for
// the default one); step the engine world to move time; IsInitialized / InitializeCallCount and
// AdWorld::Journal() tell what was asked; AdWorld::CloseFullScreenAd() closes a shown ad and
// CloseInspector() the inspector; WaitWorkerIdle() when the world delivers on its worker thread.
#include <functional>
#include <optional>

#include "sdk/gma/GmaTypes.h"
#include "sdk/gma/RequestConfiguration.h"

namespace sdk::gma {

class MobileAds {
public:
    // Applies to every later ad request.
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    static RequestConfiguration GetRequestConfiguration();
    // Starts the SDK; `callback` (when set) comes once the SDK is ready. Calling it again is
    // harmless: the callback comes again, the SDK stays started.
    static void Initialize(std::function<void(InitializationStatus)> callback);
    // Opens the ad inspector screen over the game (loaded ads, last errors, consent). The callback
    // comes when it is closed, or at once with an error when the SDK has not started.
    static void OpenAdInspector(std::function<void(std::optional<AdInspectorError>)> callback);

    // Test support: the SDK reported itself started in this run; how often Initialize was called.
    static bool IsInitialized();
    static int InitializeCallCount();
};

}  // namespace sdk::gma
