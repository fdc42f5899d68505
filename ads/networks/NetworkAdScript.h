#pragma once
// Base of the Kidoz and OryxAds format scripts: the guarded hand-off of SDK callbacks to the main
// thread and the delayed reload that is never scheduled twice.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/contracts/BaseAdScript.h"

namespace ads {

class NetworkAdScript : public BaseAdScript {
public:
    explicit NetworkAdScript(AdsType adsType) : BaseAdScript(adsType) {}
    // Its routines would outlive it on the player.
    ~NetworkAdScript() override;

    // Starts a load of this format.
    virtual void LoadAd() = 0;
    // Nothing is held between loads.
    void DestroyAd() {}
    // True while a reload waits for its delay.
    bool IsReloadPending() const { return static_cast<bool>(_waitForStartLoadRoutine); }

protected:
    // Any thread: runs `action` on the main thread, unless this script is gone by then (SDKs keep
    // calling after an adapter was released).
    void PassToMainThread(std::function<void()> action);
    // Reads as expired once this script is gone (for callbacks the SDK keeps).
    std::weak_ptr<bool> AliveToken() const { return _alive; }
    // One pending reload at most; a second request keeps the first one's delay.
    void RequestNewAdAfter(int timeInSeconds);
    // Keeps how to detach one SDK handler; DetachAll runs them (Dispose and the destructor).
    void AddDetach(std::function<void()> detach) { _detach.push_back(std::move(detach)); }
    void DetachAll();
    // A show runs from its Show call to its close or failure. An opening the SDK reports after
    // that is stale: the script must not claim an ad on screen that has gone.
    void BeginShow() { _showEnded = false; }
    void EndShow() { _showEnded = true; }
    bool ShowEnded() const { return _showEnded; }
    // "True" / "False", as the log lines print flags.
    static std::string BoolText(bool value) { return value ? "True" : "False"; }

    engine::RoutineHandle _waitForStartLoadRoutine;

private:
    std::vector<std::function<void()>> _detach;
    bool _showEnded = true;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace ads
