#pragma once
// The command channel to the hosting web page, a component on its own scene object
// ("ExternalCmdsService" when the container makes it).
//
// Out: Send calls the page's global function named after the command, with no arguments.
// In: when it wakes, every entry point below is exposed to the page as "<object name>.<entry>"
// (PageEntryPoints); the page calls it with no argument or one text. On builds without a hosting
// page the calls are only recorded by engine::HostPage, so a send does nothing visible.
//
// Answer callbacks and listeners are called only when set; an answer nobody waits for is dropped.
// Texts that mean true are exactly "true".
#include <string>
#include <vector>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "shell/external/IExternalCmdsService.h"
#include "shell/external/PageEntryPoints.h"
#include "shell/runtime/Event.h"

namespace shell {

class ExternalCmdsService : public engine::Component, public IExternalCmdsService {
    ENGINE_CLASS(ExternalCmdsService, engine::Component)
public:
    // Logged, followed directly by the text, when Recieve(text) names no command.
    static constexpr const char* CANNOT_PARSE_CMD = "ExternalCmdsService: Cannot parse cmd";

    Event<ExternalRecieveCmdId, const std::string&> OnExternalCmdRecieved;

    // IExternalCmdsService
    ListenerId SubscribeOnExternalCmdRecieved(CmdListener listener) override;
    void UnsubscribeOnExternalCmdRecieved(ListenerId id) override;
    void Send(ExternalSendingCmdId cmdId) override;
    void GetAutentificationState(BoolAnswer result) override;
    void TryToLogin(BoolAnswer result) override;
    void GetRateAvailiableState(BoolAnswer result) override;
    void ShowRateNativeDialog() override;
    void GetCurrentLang(TextAnswer result) override;
    void GetCurrentDomain(TextAnswer domain) override;

    // Entry points of the page (bindable operations).
    void Recieve(std::string cmdName);
    void SdkInited();
    void SdkIsNotInited();
    void SetCurrentLanguage(std::string language);
    void SetDomain(std::string domain);
    void SetUserAutentificatedState(std::string state);
    void UserLogined();
    void UserUnlogined();
    void OnAutentificationClose(std::string state);
    void SetRateAvailiableState(std::string state);
    void RateAvailiable();
    void RateUnavailiable();
    void OnAdsInterstitialOpen();
    void OnAdsInterstitialClose();
    void OnAdsInterstitialFailed();
    void OnAdsRewardOpen();
    void OnAdsRewardRecieved();
    void OnAdsRewardClose();
    void OnAdsRewardFailed(std::string reason);

    // The in-program form: raises OnExternalCmdRecieved(id, "").
    void Recieve(ExternalRecieveCmdId id);

    void Awake() override;
    void OnDestroy() override;

private:
    static void Reflect(engine::ClassBuilder<ExternalCmdsService>& b);
    void Raise(ExternalRecieveCmdId id, const std::string& argument);

    BoolAnswer _getAutentificationStateCallback;
    BoolAnswer _tryToLoginCallback;
    BoolAnswer _getRateAvailiableStateCallback;
    std::vector<TextAnswer> _getCurrentLangCallback;
    TextAnswer currentDomainGeted;
    std::vector<PageEntryPoints::EntryPoint> _exposedNames;  // the page's names of the entry points
};

}  // namespace shell
