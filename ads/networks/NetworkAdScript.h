#pragma once
// Base of every network format script (AdMob, Kidoz, OryxAds and any new network): the hand-off of
// SDK callbacks to the main thread that drops them once the script is gone, the delayed reload
// that is never scheduled twice, the show guard that lets the first close or failure of a show
// answer and nothing after it, and the list of SDK handlers to detach.
//
// A new format script derives from it, calls StartScript from its Init, hands every SDK callback
// through Poster() (or PassToMainThread while the script surely exists), calls BeginShow when it
// shows and EndShow at the close or failure, and RequestNewAdAfter to load again.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/contracts/AnswerOnce.h"
#include "ads/contracts/BaseAdScript.h"
#include "shell/config/MobileStoreConfig.h"

namespace ads {

class NetworkAdScript : public BaseAdScript {
public:
    // Hands an action to the main thread; usable from any thread, also after the script is gone.
    using PostToMain = std::function<void(std::function<void()>)>;

    explicit NetworkAdScript(AdsType adsType) : BaseAdScript(adsType) {}
    // Its routines and SDK handlers would outlive it.
    ~NetworkAdScript() override;

    // Starts a load of this format.
    virtual void LoadAd() = 0;
    // Releases the loaded ad, where the SDK holds one per load; nothing by default.
    virtual void DestroyAd() {}
    // True while a reload waits for its delay.
    bool IsReloadPending() const { return static_cast<bool>(_waitForStartLoadRoutine); }

protected:
    // The common start of Init: names the script, logs "Init", keeps the player and the executor.
    void StartScript(const std::string& scriptName, engine::Handle<engine::Component> routinePlayer,
                     shell::IMainThreadExecutor* mainThreadExecutor);
    // A callable that any thread may use to run an action on the main thread; the action is
    // dropped there when this script is gone by then. Copy it into SDK callbacks.
    PostToMain Poster() const;
    // Poster()(action), for a caller that knows the script exists (its own SDK handlers, which
    // are detached when it goes).
    void PassToMainThread(std::function<void()> action) const { Poster()(std::move(action)); }
    // Reads as expired once this script is gone (for callbacks the SDK keeps).
    std::weak_ptr<bool> AliveToken() const { return _alive; }
    // DestroyAd, then one pending reload at most: a second request keeps the first one's delay.
    void RequestNewAdAfter(int timeInSeconds);
    // Keeps how to detach one SDK handler; DetachAll runs them (Dispose and the destructor).
    void AddDetach(std::function<void()> detach) { _detach.push_back(std::move(detach)); }
    void DetachAll();

    // A show runs from its Show call to its first close or failure. What the SDK reports of it
    // afterwards (a second close, a failure after the close, an opening reported late) changes
    // nothing, so the caller is answered once and the script never claims an ad on screen that
    // has gone. BeginShow returns the new show's guard; callbacks that belong to one show (a
    // reward) keep a copy and compare it with CurrentShow().
    const AnswerOnce& BeginShow() { return _show = AnswerOnce(); }
    // True for the first close or failure of the current show; false when it had ended already.
    bool EndShow() { return _show.TryAnswer(); }
    bool ShowEnded() const { return _show.IsAnswered(); }
    const AnswerOnce& CurrentShow() const { return _show; }
    // "True" / "False", as the log lines print flags.
    static std::string BoolText(bool value) { return value ? "True" : "False"; }

    shell::MobileStoreConfig _mobileStoreConfig;  // the store's settings, set by Init
    engine::RoutineHandle _waitForStartLoadRoutine;

private:
    std::vector<std::function<void()>> _detach;
    AnswerOnce _show = AnswerOnce::Answered();  // no show yet
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace ads
