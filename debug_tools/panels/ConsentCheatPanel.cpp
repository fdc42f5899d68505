/*
 * Shows the consent back end's status text and forwards button clicks to that back end. Start
 * refreshes once and then leaves it to RefreshLoop, which polls at a fixed period. Refresh and the
 * click handlers ask Backend() anew each time and keep no pointer, so a back end that appears or
 * goes away later is picked up. Without one, the placeholder is shown and clicks do nothing.
 */
#include "debug_tools/panels/ConsentCheatPanel.h"

#include <fmt/format.h>

#include "consent/IConsentImplementation.h"
#include "consent/IConsentService.h"
#include "consent/IConsentServiceDebug.h"
#include "engine/core/SceneObject.h"

namespace debug_tools {

void ConsentCheatPanel::Reflect(engine::ClassBuilder<ConsentCheatPanel>& b) {
    b.Field("_status", &ConsentCheatPanel::_status, engine::Private)
        .Field("_activeView", &ConsentCheatPanel::_activeView, engine::Private)
        .Field("_unactiveView", &ConsentCheatPanel::_unactiveView, engine::Private)
        .Inject("_consentService", &ConsentCheatPanel::_consentService)
        .Inject("_consentServiceDebug", &ConsentCheatPanel::_consentServiceDebug)
        .Operation("OnClick_Reset", &ConsentCheatPanel::OnClick_Reset)
        .Operation("OnClick_Revoke", &ConsentCheatPanel::OnClick_Revoke)
        .Operation("OnClick_Update", &ConsentCheatPanel::OnClick_Update)
        .Operation("OnClick_LoadForm", &ConsentCheatPanel::OnClick_LoadForm)
        .Operation("OnClick_ShowForm", &ConsentCheatPanel::OnClick_ShowForm);
}

void ConsentCheatPanel::Start() {
    // The loop waits before its first refresh, so without this call the panel would show its
    // authored content for the first second.
    Refresh();
    StartRoutine(RefreshLoop());
}

engine::Routine ConsentCheatPanel::RefreshLoop() {
    while (true) {
        co_await engine::WaitForSecondsRealtime(REFRESH_PERIOD);
        Refresh();
    }
}

consent::IConsentImplementation* ConsentCheatPanel::Backend() const {
    return _consentServiceDebug ? _consentServiceDebug->Implementation() : nullptr;
}

void ConsentCheatPanel::SetActive(engine::SceneObject* object, bool active) {
    // Skips an object that is not assigned, and one already in the wanted state, so the polling
    // does not switch the views again every second.
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

void ConsentCheatPanel::Refresh() {
    consent::IConsentImplementation* backend = Backend();
    SetActive(_activeView.Get(), backend != nullptr);
    SetActive(_unactiveView.Get(), backend == nullptr);
    // The views are switched before this exit, so the placeholder appears even when there is no
    // status to write.
    if (!backend || !_status) return;
    const bool need = _consentService && _consentService->IsNeedForThisStore();
    // A missing consent service reads as False. The back end's text is appended after formatting,
    // so braces in it are not taken for placeholders.
    _status->SetText(fmt::format("IsNeedForThisStore: {0}\n", need ? "True" : "False") + backend->DebugStatus() + "\n");
}

// The click handlers do not refresh the panel themselves; a changed status appears with the next
// tick of the loop, up to about a second later.
void ConsentCheatPanel::OnClick_Reset() {
    if (auto* backend = Backend()) backend->DebugReset();
}

void ConsentCheatPanel::OnClick_Revoke() {
    if (auto* backend = Backend()) backend->Revoke();
}

void ConsentCheatPanel::OnClick_Update() {
    if (auto* backend = Backend()) backend->DebugUpdate();
}

void ConsentCheatPanel::OnClick_LoadForm() {
    if (auto* backend = Backend()) backend->DebugLoadForm();
}

void ConsentCheatPanel::OnClick_ShowForm() {
    if (auto* backend = Backend()) backend->DebugShowForm();
}

}  // namespace debug_tools
