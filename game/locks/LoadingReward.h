#pragma once
// The waiting overlay of the lock dialog: waits up to 10 seconds of game time, checking once a
// second whether a network has a rewarded ad ready, then asks the ads service to show one (it
// shows whatever it has once the time is up). An earned reward unlocks the badge's item; when no
// reward came (the ad could not be shown, or was closed early) the dialog comes back with a short
// localised word for the child and the item stays locked.
#include "ads/contracts/IAdsService.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

namespace game {

class LoadingReward : public engine::Component {
    ENGINE_CLASS(LoadingReward, engine::Component)
public:
    static constexpr double WAIT_SECONDS = 10;   // game seconds before the reward is requested anyway
    static constexpr double CHECK_SECONDS = 1;   // game seconds between two readiness checks
    // Localisation term of the word shown when no reward came.
    static constexpr const char* NO_REWARD_TERM = "RewardAdNotShown";

    // The one waiting overlay, set when it wakes; null once it is gone.
    static inline engine::Handle<LoadingReward> instance;

    engine::Handle<engine::SceneObject> fillLoading;  // progress bar (an image, fill 0..1)
    engine::Handle<engine::Button> btnNo;             // the dialog's close button
    engine::Handle<engine::Button> btnYes;            // the dialog's watch-ad button
    engine::Handle<engine::SceneObject> dialog;       // the dialog; its animator has the bool "inDownload"
    engine::Handle<engine::SceneObject> question;     // the dialog's invitation, hidden while noReward is up; may be null
    engine::Handle<engine::SceneObject> noReward;     // its first text below says no reward came; may be null
    float startTime = 0;                              // game clock at the start of the wait, seconds
    engine::RoutineHandle corut;                      // the waiting routine
    ads::IAdsService* _adsService = nullptr;          // injected

    void Awake() override;

    void LoadingON();
    void LoadingOff();
    // The dialog comes back with the no-reward word in place of the invitation.
    void ShowNoRewardWord();
    // The invitation again (a new wait, another badge).
    void HideNoRewardWord();

private:
    static void Reflect(engine::ClassBuilder<LoadingReward>& b);
    engine::Routine WaitForRewardRoutine();
    void SetWaitingLook(bool waiting);
    void SetFill(float amount);
    // True when the service answered before it returned (nothing to show).
    bool ShowReward();
    void HideDialog();
};

}  // namespace game
