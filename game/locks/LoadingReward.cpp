/*
 * Runs the wait for a rewarded ad as one routine and turns the ad's answer into an unlock or a
 * message. LoadingON disables the dialog's buttons and starts the routine, which polls the
 * service, moves the bar and finally calls ShowReward. The answer may come during that call or
 * later, so the order of hiding the dialog and asking for the ad matters. An earned reward goes to
 * Locking; a refused one brings the dialog back through ShowNoRewardWord.
 */
#include "game/locks/LoadingReward.h"

#include "ads/contracts/AnswerOnce.h"

#include "engine/animation/Animator.h"
#include "engine/core/ProcessContext.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/locks/Locking.h"

namespace game {

namespace {
// A fresh process has none of the scene's objects yet and the start values.
const bool LOADING_REWARD_REGISTERED = engine::ProcessContext::RegisterLayerState("game::LoadingReward", [] {
    LoadingReward::instance = {};
});
}  // namespace

void LoadingReward::Reflect(engine::ClassBuilder<LoadingReward>& b) {
    b.Field("fillLoading", &LoadingReward::fillLoading)
        .Field("btnNo", &LoadingReward::btnNo)
        .Field("btnYes", &LoadingReward::btnYes)
        .Field("dialog", &LoadingReward::dialog)
        .Field("question", &LoadingReward::question)
        .Field("noReward", &LoadingReward::noReward)
        .Field("startTime", &LoadingReward::startTime, engine::NonSerialized)
        .Inject("_adsService", &LoadingReward::_adsService)
        .Operation("LoadingON", &LoadingReward::LoadingON)
        .Operation("LoadingOff", &LoadingReward::LoadingOff);
}

void LoadingReward::Awake() {
    instance = this;
}

void LoadingReward::SetWaitingLook(bool waiting) {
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

// Without a service the result is also false and no callback will run, so after a timeout the
// dialog simply closes.
bool LoadingReward::ShowReward() {
    if (!_adsService) return false;
    // The answer can arrive after this overlay is gone, so the callback holds a handle and looks
    // the overlay up again instead of capturing this.
    engine::Handle<LoadingReward> self(this);
    ads::AnswerOnce answer;
    _adsService->ShowReward(answer.Wrap(ads::RewardCloseCallback([self](bool earned) {
        if (earned) {
            if (Locking* locking = Locking::Instance.Get()) locking->UnLockObject();
            return;
        }
        // The item stays locked; the child is told why nothing happened.
        if (LoadingReward* overlay = self.Get()) overlay->ShowNoRewardWord();
    })));
    return answer.IsAnswered();
}

void LoadingReward::ShowNoRewardWord() {
    if (engine::SceneObject* d = dialog.Get()) d->SetActive(true);
    engine::SceneObject* word = noReward.Get();
    // Without a word object the dialog still reopens, with the invitation left as it was.
    if (!word) return;
    if (auto* text = word->GetComponentInChildren<engine::Text>(true))
        text->SetText(engine::Localization::GetTermTranslation(NO_REWARD_TERM));
    word->SetActive(true);
    if (engine::SceneObject* q = question.Get()) q->SetActive(false);
}

void LoadingReward::HideNoRewardWord() {
    if (engine::SceneObject* word = noReward.Get()) word->SetActive(false);
    if (engine::SceneObject* q = question.Get()) q->SetActive(true);
}

void LoadingReward::LoadingON() {
    HideNoRewardWord();
    SetWaitingLook(true);
    // A second press cannot come from the dialog (its buttons are off), but a binding could.
    if (corut) StopRoutine(corut);
    corut = StartRoutine(WaitForRewardRoutine());
}

void LoadingReward::LoadingOff() {
    SetWaitingLook(false);
    SetFill(0);
}

engine::Routine LoadingReward::WaitForRewardRoutine() {
    startTime = static_cast<float>(engine::Time::GameTime());
    while (true) {
        co_await engine::WaitForSeconds(CHECK_SECONDS);
        const double elapsed = engine::Time::GameTime() - startTime;
        // After 3 of the 10 seconds the bar stands at 0.3.
        SetFill(static_cast<float>(elapsed / WAIT_SECONDS));
        if (_adsService && _adsService->IsReadyForShow_RealAd(ads::AdsType::Reward)) {
            LoadingOff();
            // Hidden before the request: a refusal answered inside ShowReward reopens the dialog,
            // and hiding it afterwards would take the word away again.
            HideDialog();
            ShowReward();
            break;
        }
        // Tested after readiness, so a network ad that is ready at the last check still takes the
        // branch above.
        if (elapsed >= WAIT_SECONDS) {
            // Whatever the ads service has, house ads included. With nothing to show it answers
            // at once, and the dialog stays with its word.
            const bool answered = ShowReward();
            LoadingOff();
            // A refusal already answered has put its word in the dialog, which must stay open.
            // While the answer is pending the dialog closes, and a later refusal reopens it.
            if (!answered) HideDialog();
            break;
        }
    }
    // The routine is over, so the next LoadingON finds no handle to stop.
    corut = {};
}

}  // namespace game
