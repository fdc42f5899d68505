/*
 * Carries an unlock from the pressed badge to the stored preferences and the item. BtnLock
 * remembers the badge and opens the dialog, BtnReward hands the wait to LoadingReward, and an
 * earned reward comes back through UnLockObject, which works on the remembered badge and on
 * GameDressUp::unlocking_g_o. The keys are stored at once, while FFF takes the badge away after
 * its animation. cor tracks that pending finish, and a new unlock stops the earlier one before
 * starting its own.
 */
#include "game/locks/Locking.h"

#include "engine/animation/Animator.h"
#include "engine/core/ProcessContext.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "game/locks/LoadingReward.h"
#include "game/scene/MyAudioSettings.h"
#include "game/screen/GameDressUp.h"
#include "game/wardrobe/EquippableItem.h"

namespace game {

namespace {
// A fresh process has none of the scene's objects yet and the start values.
const bool LOCKING_REGISTERED = engine::ProcessContext::RegisterLayerState("game::Locking", [] {
    Locking::Instance = {};
});
}  // namespace
namespace {

void SetBadgeButtonEnabled(engine::SceneObject* badge, bool enabled) {
    if (!badge) return;
    if (auto* button = badge->GetComponent<engine::Button>()) button->SetEnabled(enabled);
}

}  // namespace

void Locking::Reflect(engine::ClassBuilder<Locking>& b) {
    b.Field("unlock", &Locking::unlock)
        .Field("lockDialog", &Locking::lockDialog)
        .Field("curentLockBadge", &Locking::curentLockBadge, engine::NonSerialized)
        .Field("index_group", &Locking::index_group, engine::NonSerialized)
        .Inject("_adsService", &Locking::_adsService)
        .Operation("BtnLock", &Locking::BtnLock)
        .Operation("BtnReward", &Locking::BtnReward)
        .Operation("BtnCloseLockDialog", &Locking::BtnCloseLockDialog)
        .Operation("UnLockObject", &Locking::UnLockObject)
        .Operation("DisableLock", &Locking::DisableLock);
}

std::string Locking::GroupKey(const std::string& badgeName, int groupIndex) {
    return badgeName + "Group" + std::to_string(groupIndex);
}

bool Locking::IsKeySet(const std::string& key) {
    // A key that was never stored reads as 0 and so counts as still locked.
    return engine::Preferences::GetInt(key, 0) == 1;
}

void Locking::Awake() {
    Instance = this;
}

void Locking::Start() {
    if (engine::SceneObject* dialog = lockDialog.Get()) dialog->SetActive(false);
    // Sets the state both ways: an object whose key is missing is switched on, even if it was
    // inactive before.
    for (const auto& h : unlock)
        if (engine::SceneObject* o = h.Get()) o->SetActive(!IsKeySet(o->Name()));
}

void Locking::Update() {
#ifndef PAVLETTE_RELEASE
    // Development shortcut: hold Z to start over with no unlocks and no settings.
    if (engine::Input::GetKey(engine::Key::Z)) {
        engine::Preferences::DeleteAll();
        MyAudioSettings::Reload();
    }
#endif
}

void Locking::BtnLock(engine::SceneObject* g_o) {
    if (LoadingReward* overlay = LoadingReward::instance.Get()) overlay->HideNoRewardWord();
    if (engine::SceneObject* dialog = lockDialog.Get()) dialog->SetActive(true);
    curentLockBadge = g_o;
}

void Locking::BtnReward() {
    if (LoadingReward* overlay = LoadingReward::instance.Get()) overlay->LoadingON();
}

void Locking::BtnCloseLockDialog() {
    if (engine::SceneObject* dialog = lockDialog.Get()) dialog->SetActive(false);
}

void Locking::DisableLock() {
    if (engine::SceneObject* badge = curentLockBadge.Get())
        if (auto* animator = badge->GetComponentInChildren<engine::Animator>(true)) animator->SetBool("StarExit", true);
}

void Locking::StopUnlockFinish() {
    if (cor) StopRoutine(cor);
    cor = {};
}

void Locking::UnLockObject() {
    engine::SceneObject* badge = curentLockBadge.Get();
    DisableLock();
    StopUnlockFinish();
    // With no badge there is nothing to animate or store, but the dialog still closes and the
    // waiting item is still unlocked.
    if (badge) {
        cor = StartRoutine(FFF(badge));
        // Keeps the badge from being pressed again while it animates away; FFF enables the button
        // again.
        SetBadgeButtonEnabled(badge, false);
        engine::Preferences::SetInt(badge->Name(), 1);
        engine::Preferences::SetInt(GroupKey(badge->Name(), index_group), 1);
    }
    if (engine::SceneObject* dialog = lockDialog.Get()) dialog->SetActive(false);
    if (engine::SceneObject* unlocking = GameDressUp::unlocking_g_o.Get())
        if (auto* item = unlocking->GetComponent<EquippableItem>()) item->locking = false;
}

// The badge is passed as a handle because it may be destroyed during the wait.
engine::Routine Locking::FFF(engine::Handle<engine::SceneObject> badge) {
    co_await engine::WaitForSeconds(UNLOCK_FINISH_SECONDS);
    if (engine::SceneObject* b = badge.Get()) {
        // index_group is read after the wait, not before. If Lock3 was unlocked in group 5 and the
        // screen has since moved to group 6, the key "Lock3Group6" decides, and while that is
        // unset the badge stays visible.
        if (IsKeySet(GroupKey(b->Name(), index_group))) b->SetActive(false);
        // Done even when the badge was just hidden, so its button works if the badge is shown
        // again for another group.
        SetBadgeButtonEnabled(b, true);
    }
    cor = {};
}

}  // namespace game
