/*
 * Carries commands between the game and its hosting page. A request stores the caller's callback
 * and calls a page function; the page replies through one of the exposed entry points, which runs
 * the stored callback, raises OnExternalCmdRecieved, or does both. Authentication and rating
 * answers reach the callback only, ad and SDK events the listeners only, language and domain both.
 * Callbacks stay stored after an answer, so a repeated report from the page runs them again. Awake
 * exposes the entry points and OnDestroy withdraws them.
 */
#include "shell/external/ExternalCmdsService.h"

#include "engine/core/LogText.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/platform/HostPage.h"
#include "shell/external/PageEntryPoints.h"

namespace shell {
namespace {

template <class Callback, class... Args>
void CallIfSet(const Callback& callback, Args&&... args) {
    // A copy: the callback may replace itself while it runs.
    if (Callback copy = callback) copy(std::forward<Args>(args)...);
}

// Exact match: "True", "1" and an empty text all count as false.
bool MeansTrue(const std::string& text) { return text == "true"; }

}  // namespace

void ExternalCmdsService::Reflect(engine::ClassBuilder<ExternalCmdsService>& b) {
    using S = ExternalCmdsService;
    // The cast picks the text overload; Recieve also takes an ExternalRecieveCmdId, so a bare
    // &S::Recieve would be ambiguous.
    b.Operation("Recieve", static_cast<void (S::*)(std::string)>(&S::Recieve))
        .Operation("SdkInited", &S::SdkInited)
        .Operation("SdkIsNotInited", &S::SdkIsNotInited)
        .Operation("SetCurrentLanguage", &S::SetCurrentLanguage)
        .Operation("SetDomain", &S::SetDomain)
        .Operation("SetUserAutentificatedState", &S::SetUserAutentificatedState)
        .Operation("UserLogined", &S::UserLogined)
        .Operation("UserUnlogined", &S::UserUnlogined)
        .Operation("OnAutentificationClose", &S::OnAutentificationClose)
        .Operation("SetRateAvailiableState", &S::SetRateAvailiableState)
        .Operation("RateAvailiable", &S::RateAvailiable)
        .Operation("RateUnavailiable", &S::RateUnavailiable)
        .Operation("OnAdsInterstitialOpen", &S::OnAdsInterstitialOpen)
        .Operation("OnAdsInterstitialClose", &S::OnAdsInterstitialClose)
        .Operation("OnAdsInterstitialFailed", &S::OnAdsInterstitialFailed)
        .Operation("OnAdsRewardOpen", &S::OnAdsRewardOpen)
        .Operation("OnAdsRewardRecieved", &S::OnAdsRewardRecieved)
        .Operation("OnAdsRewardClose", &S::OnAdsRewardClose)
        .Operation("OnAdsRewardFailed", &S::OnAdsRewardFailed);
}

// The returned list is kept because OnDestroy needs it to withdraw the same entry points.
void ExternalCmdsService::Awake() { _exposedNames = PageEntryPoints::Expose(*GetSceneObject()); }

void ExternalCmdsService::OnDestroy() {
    PageEntryPoints::Withdraw(_exposedNames);
    _exposedNames.clear();
}

ListenerId ExternalCmdsService::SubscribeOnExternalCmdRecieved(CmdListener listener) {
    return OnExternalCmdRecieved.AddListener(std::move(listener));
}

void ExternalCmdsService::UnsubscribeOnExternalCmdRecieved(ListenerId id) { OnExternalCmdRecieved.RemoveListener(id); }

void ExternalCmdsService::Send(ExternalSendingCmdId cmdId) { engine::HostPage::CallFunction(ToString(cmdId)); }

void ExternalCmdsService::GetAutentificationState(BoolAnswer result) {
    // Stored before the send, so an answer given during the call would find it. There is one slot:
    // a second request replaces the first caller's callback, and an empty one clears it.
    _getAutentificationStateCallback = std::move(result);
    Send(ExternalSendingCmdId::GetAutentificationState);
}

void ExternalCmdsService::TryToLogin(BoolAnswer result) {
    // Answered through OnAutentificationClose; UserLogined serves the callback of
    // GetAutentificationState instead.
    _tryToLoginCallback = std::move(result);
    Send(ExternalSendingCmdId::ShowAutentification);
}

void ExternalCmdsService::GetRateAvailiableState(BoolAnswer result) {
    _getRateAvailiableStateCallback = std::move(result);
    Send(ExternalSendingCmdId::GetRateAvailiableState);
}

void ExternalCmdsService::ShowRateNativeDialog() { Send(ExternalSendingCmdId::ShowRateNative); }

void ExternalCmdsService::GetCurrentLang(TextAnswer result) {
    // Unlike the other requests, callbacks collect in a list here, so several callers can wait at
    // once. An empty one is not added, but the page is still asked.
    if (result) _getCurrentLangCallback.push_back(std::move(result));
    Send(ExternalSendingCmdId::GetCurrentLanguage);
}

void ExternalCmdsService::GetCurrentDomain(TextAnswer domain) {
    currentDomainGeted = std::move(domain);
    Send(ExternalSendingCmdId::GetCurrentDomain);
}

void ExternalCmdsService::Raise(ExternalRecieveCmdId id, const std::string& argument) {
    OnExternalCmdRecieved.Invoke(id, argument);
}

void ExternalCmdsService::Recieve(std::string cmdName) {
    // Takes a name or a decimal value: "13" raises OnAdsRewardRecieved, while "17" names no member
    // and is logged. Only listeners hear it; "SetDomain" sent this way carries no domain and runs
    // no stored callback.
    if (std::optional<ExternalRecieveCmdId> id = ParseExternalRecieveCmdId(cmdName)) {
        Raise(*id, "");
        return;
    }
    engine::Log::Warning(std::string(CANNOT_PARSE_CMD) + engine::LogText::Quote(cmdName));
}

void ExternalCmdsService::Recieve(ExternalRecieveCmdId id) { Raise(id, ""); }

// Both outcomes raise Inited; listeners must read the argument, "Inited" or "NotInited", to tell
// them apart.
void ExternalCmdsService::SdkInited() { Raise(ExternalRecieveCmdId::Inited, "Inited"); }
void ExternalCmdsService::SdkIsNotInited() { Raise(ExternalRecieveCmdId::Inited, "NotInited"); }

void ExternalCmdsService::SetCurrentLanguage(std::string language) {
    // A copy of the list: an answer may ask again, which adds to it.
    const std::vector<TextAnswer> callbacks = _getCurrentLangCallback;
    for (const TextAnswer& callback : callbacks) CallIfSet(callback, language);
    Raise(ExternalRecieveCmdId::SetCurrentLanguage, language);
}

void ExternalCmdsService::SetDomain(std::string domain) {
    // The waiting callback runs before the listeners, as with the language.
    CallIfSet(currentDomainGeted, domain);
    Raise(ExternalRecieveCmdId::SetDomain, domain);
}

void ExternalCmdsService::SetUserAutentificatedState(std::string state) {
    CallIfSet(_getAutentificationStateCallback, MeansTrue(state));
}
// Has the effect of SetUserAutentificatedState("true"), with the answer in the entry's name
// instead of its text.
void ExternalCmdsService::UserLogined() { CallIfSet(_getAutentificationStateCallback, true); }
void ExternalCmdsService::UserUnlogined() { CallIfSet(_getAutentificationStateCallback, false); }
void ExternalCmdsService::OnAutentificationClose(std::string state) { CallIfSet(_tryToLoginCallback, MeansTrue(state)); }
void ExternalCmdsService::SetRateAvailiableState(std::string state) {
    CallIfSet(_getRateAvailiableStateCallback, MeansTrue(state));
}
void ExternalCmdsService::RateAvailiable() { CallIfSet(_getRateAvailiableStateCallback, true); }
void ExternalCmdsService::RateUnavailiable() { CallIfSet(_getRateAvailiableStateCallback, false); }

void ExternalCmdsService::OnAdsInterstitialOpen() { Raise(ExternalRecieveCmdId::OnAdsInterstitialOpen, ""); }
void ExternalCmdsService::OnAdsInterstitialClose() { Raise(ExternalRecieveCmdId::OnAdsInterstitialClose, ""); }
void ExternalCmdsService::OnAdsInterstitialFailed() { Raise(ExternalRecieveCmdId::OnAdsInterstitialFailed, ""); }
void ExternalCmdsService::OnAdsRewardOpen() { Raise(ExternalRecieveCmdId::OnAdsRewardOpen, ""); }
void ExternalCmdsService::OnAdsRewardRecieved() { Raise(ExternalRecieveCmdId::OnAdsRewardRecieved, ""); }
void ExternalCmdsService::OnAdsRewardClose() { Raise(ExternalRecieveCmdId::OnAdsRewardClose, ""); }
// The one ad event with a text: the reason the page gave goes on unchanged as the argument.
void ExternalCmdsService::OnAdsRewardFailed(std::string reason) { Raise(ExternalRecieveCmdId::OnAdsRewardFailed, reason); }

}  // namespace shell
