#pragma once
// Base of every network adapter (AdMob, Kidoz, OryxAds and any new network): the start-up chain
// (resolve the routine player and the main-thread executor, wait until the SDK may start, pick
// the scripts of the formats asked for, start the SDK once per process, then start the scripts),
// the class-wide start state, the format queries over the scripts in use, and Dispose.
//
// A new adapter derives from it, passes its class-wide InitState and its network name to the
// constructor, lists its scripts in AllScripts, and implements StartSdk: BeginStart (which refuses
// a second start in the process), the SDK's start call, and, on the main thread once the SDK has
// started, CompleteStart and InitScripts. WaitBeforeStart waits for the internet by default; OnInit and OnDispose are
// for subscriptions. Main thread, except where a member says otherwise.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/contracts/BaseAdScript.h"
#include "ads/contracts/IAdsImplementation.h"
#include "ads/networks/PollingWait.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "shell/config/AppConfig.h"
#include "shell/config/MobileStoreConfig.h"

namespace engine {
class DiContainer;
}
namespace shell {
class IMainThreadExecutor;
}

namespace ads {

class NetworkAdapter : public IAdsImplementation {
public:
    // Start state of an adapter class's SDK, one for the process; it never goes back.
    enum class InitState { NotStarted = 0, Started = 1, Finished = 2 };
    // Hands an action to the main thread; usable from any thread, also after the adapter is gone.
    using PostToMain = std::function<void(std::function<void()>)>;

    ~NetworkAdapter() override;
    NetworkAdapter(const NetworkAdapter&) = delete;
    NetworkAdapter& operator=(const NetworkAdapter&) = delete;

    // Starts the chain and returns; the scripts start once the SDK has.
    void Init(const std::vector<AdsType>& adsTypes) override;
    bool IsReadyForShow(AdsType adsType) const override;
    bool IsExecutionNow(AdsType adsType) const override;
    // Dispose of each script in use, in order, then OnDispose.
    void Dispose() override;
    // For networks without app-open ads: answered at once, never paused.
    void ShowAppOpen(CloseCallback closeCallback) override { InvokeIfSet(closeCallback); }
    bool AppOpen_IsPaused() const override { return false; }
    void SetAppOpen_IsPaused(bool) override {}

    // The scripts in use, in their order; empty until the chain reaches the SDK step.
    const std::vector<BaseAdScript*>& Scripts() const { return _ads; }

protected:
    // Takes the configuration (defaults when the container has none) and the store's settings.
    // `network` names the adapter in its lines ("Kidoz": "KidozImplementation Init", "few Kidoz
    // scripts"); `classState` is the adapter class's own start state.
    NetworkAdapter(engine::DiContainer& container, std::string network, InitState& classState);

    // Every script of the adapter, in the order they start.
    virtual std::vector<BaseAdScript*> AllScripts() = 0;
    // Starts the SDK (BeginStart first); on the main thread once it has: CompleteStart, then
    // InitScripts.
    virtual void StartSdk() = 0;
    // After the services are resolved, before the wait.
    virtual void OnInit() {}
    // Runs `onReady` once the SDK may start: by default once the internet is reachable.
    virtual void WaitBeforeStart(std::function<void()> onReady);
    virtual void OnDispose() {}

    // Throws std::runtime_error(`message`) when this adapter class's SDK was started before in
    // this process; otherwise marks it started.
    void BeginStart(const char* message);
    // The start's completion, once: the class state Finished. False (nothing done) when it had
    // completed before.
    bool CompleteStart();
    // Init of each script in use, in order.
    void InitScripts();
    InitState ClassState() const { return _classState; }
    PostToMain Poster() const;

    engine::DiContainer* _diContainer = nullptr;
    engine::Handle<engine::Component> _globalRoutinePlayer;     // resolved by Init
    shell::IMainThreadExecutor* _mainThreadExecutor = nullptr;  // its cross-thread entry; not owned
    shell::AppConfig _appConfig;
    shell::MobileStoreConfig _mobileStoreConfig;
    std::vector<BaseAdScript*> _ads;  // the scripts in use
    bool _isInitedAready = false;     // the start has completed
    InternetWait _waitForInternet;

private:
    void InitAds(const std::vector<AdsType>& adsTypes);

    std::string _network;
    InitState& _classState;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace ads
