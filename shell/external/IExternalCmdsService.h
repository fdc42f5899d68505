#pragma once
// The two-way channel with the web page that hosts a web-portal build. Main thread only.
#include <functional>
#include <string>

#include "shell/external/ExternalRecieveCmdId.h"
#include "shell/external/ExternalSendingCmdId.h"
#include "shell/runtime/Event.h"

namespace shell {

class IExternalCmdsService {
public:
    using CmdListener = std::function<void(ExternalRecieveCmdId id, const std::string& argument)>;
    using BoolAnswer = std::function<void(bool)>;
    using TextAnswer = std::function<void(const std::string&)>;

    virtual ~IExternalCmdsService() = default;

    // An empty listener is not added (id 0).
    virtual ListenerId SubscribeOnExternalCmdRecieved(CmdListener listener) = 0;
    virtual void UnsubscribeOnExternalCmdRecieved(ListenerId id) = 0;
    virtual void Send(ExternalSendingCmdId cmdId) = 0;
    // The answer callbacks are stored before the command is sent and are never cleared: every
    // later answer of the page reaches them again. A new call replaces the stored callback,
    // except GetCurrentLang, which adds one to a list.
    virtual void GetAutentificationState(BoolAnswer result) = 0;
    virtual void TryToLogin(BoolAnswer result) = 0;
    virtual void GetRateAvailiableState(BoolAnswer result) = 0;
    virtual void ShowRateNativeDialog() = 0;
    virtual void GetCurrentLang(TextAnswer result) = 0;
    virtual void GetCurrentDomain(TextAnswer domain) = 0;
};

}  // namespace shell
