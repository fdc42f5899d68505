/*
 * Runs the wait between the press on the watch-ad button and the ad itself. LoadingON switches the
 * dialog to its waiting look and starts a routine that polls the ads service and moves the bar.
 * The routine ends by asking for the ad, and an earned reward goes to Locking::UnLockObject.
 */
#include "game/locks/LoadingReward.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"
#include "game/locks/Locking.h"

namespace game {

void LoadingReward::Reflect(engine::ClassBuilder<LoadingReward>& b) {
    b.Field("fillLoading", &LoadingReward::fillLoading)
        .Field("btnNo", &LoadingReward::btnNo)
        .Field("btnYes", &LoadingReward::btnYes)
        .Field("dialog", &LoadingReward::dialog)
        .Field("startTime", &LoadingReward::startTime, engine::NonSerialized)
        .Inject("_adsService", &LoadingReward::_adsService)
        .Operation("LoadingON", &LoadingReward::LoadingON)
        .Operation("LoadingOff", &LoadingReward::LoadingOff);
}

void LoadingReward::Awake() {
    instance = this;
}

void LoadingReward::SetWaitingLook(bool waiting) {
    // Dialog, animator and buttons are each optional; a missing one is skipped.
    if (engine::SceneObject* d = dialog.Get())
        if (auto* animator = d->GetComponentInChildren<engine::Animator>(true)) animator->SetBool("inDownload", waiting);
    if (engine::Button* no = btnNo.Get()) no->SetInteractable(!waiting);
    if (engine::Button* yes = btnYes.Get()) yes->SetInteractable(!waiting);
}

void LoadingReward::SetFill(float amount) {
    if (engine::SceneObject* bar = fillLoading.Get())
        if (auto* image = bar->GetComponent<engine::UiImage>()) image->SetFillAmount(amount);
}

void LoadingReward::HideDialog() {
    if (engine::SceneObject* d = dialog.Get()) d->SetActive(false);
}

void LoadingReward::ShowReward() {
    if (!_adsService) return;
    // The lambda captures nothing and looks Locking up when the answer arrives, so it doesn't
    // matter if this overlay is gone by then.
    _adsService->ShowReward([](bool earned) {
        if (!earned) return;  // the item stays locked; the dialog is already hidden
        if (Locking* locking = Locking::Instance.Get()) locking->UnLockObject();
    });
}

void LoadingReward::LoadingON() {
    SetWaitingLook(true);
    // A second press cannot come from the dialog (its buttons are off), but a binding could.
    if (corut) StopRoutine(corut);
    corut = StartRoutine(WaitForRewardRoutine());
}

// Resets the look only and leaves corut alone, because the routine itself calls this on its way
// out.
void LoadingReward::LoadingOff() {
    SetWaitingLook(false);
    SetFill(0);
}

engine::Routine LoadingReward::WaitForRewardRoutine() {
    startTime = static_cast<float>(engine::Time::GameTime());
    while (true) {
        // Waits before the first check, so even a ready ad comes after about one second, with the
        // bar at 0.1.
        co_await engine::WaitForSeconds(CHECK_SECONDS);
        const double elapsed = engine::Time::GameTime() - startTime;
        SetFill(static_cast<float>(elapsed / WAIT_SECONDS));
        if (_adsService && _adsService->IsReadyForShow_RealAd(ads::AdsType::Reward)) {
            LoadingOff();
            HideDialog();
            ShowReward();
            break;
        }
        // Reached only when no ad was ready at this check, about the tenth.
        if (elapsed >= WAIT_SECONDS) {
            // Whatever the ads service has, house ads included.
            ShowReward();
            LoadingOff();
            HideDialog();
            break;
        }
    }
    // Cleared so that the next LoadingON doesn't stop a routine that has ended.
    corut = {};
}

}  // namespace game
