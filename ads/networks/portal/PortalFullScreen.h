#pragma once
// The portal's interstitial and rewarded scripts, one pattern for both: a show is a command to the
// hosting page, and the page's answers come back through the command channel. The page holds the
// portal's ads, so the script counts as loaded once the page's SDK has started, and again a
// reload delay after each show.
//
// The page names no show in its answers, so the script keeps them apart itself: the first close
// or failure of a show answers it; a show the page leaves unanswered (a broken page) is answered
// as failed after a time-out, and no new show of the format starts until the page's late answer
// for it arrives, however late, so that answer can never end or pay a later show. Meanwhile the
// ads service takes the next ready adapter (the house ad).
#include <string>

#include "ads/networks/NetworkAdScript.h"
#include "engine/core/Routine.h"
#include "shell/external/ExternalRecieveCmdId.h"
#include "shell/external/ExternalSendingCmdId.h"

namespace shell {
class IExternalCmdsService;
}

namespace ads {

class PortalFullScreen : public NetworkAdScript {
public:
    static constexpr double NO_REPLY_SECONDS = 8;        // real time for the page to open or fail a show
    static constexpr double MAX_SHOW_SECONDS = 180;      // real time an opened ad may stay without a close
    static constexpr int RELOAD_AFTER_CLOSE_SECONDS = 1;
    static constexpr int RELOAD_AFTER_FAILURE_SECONDS = 10;

    ~PortalFullScreen() override;

    // The channel to the page; not owned. Set before Init.
    void SetChannel(shell::IExternalCmdsService* channel) { _channel = channel; }
    void Init(engine::Handle<engine::Component> routinePlayer, shell::IMainThreadExecutor* mainThreadExecutor,
              const shell::AppConfig& appConfig) override;
    bool IsReadyToShow() const override { return _isLoaded && !_isShowing && !_awaitingLateAnswer; }
    bool IsExecutingNow() const override { return _isShowing; }
    void Dispose() override { StopTimers(); }
    void LoadAd() override;

    // Every command the page sends; the script takes those of its format.
    void OnPageCmd(shell::ExternalRecieveCmdId id, const std::string& argument);
    bool IsAwaitingLateAnswer() const { return _awaitingLateAnswer; }

protected:
    struct PageCmds {
        shell::ExternalSendingCmdId show;
        shell::ExternalRecieveCmdId open, close, failed;
    };
    PortalFullScreen(AdsType adsType, std::string scriptName, PageCmds cmds)
        : NetworkAdScript(adsType), _name(std::move(scriptName)), _cmds(cmds) {}

    // Sends the show when ready; false (nothing done) otherwise.
    bool StartShow();
    // The show's one answer: `closed` for a close, false for a failure or a time-out.
    virtual void Answer(bool closed) = 0;
    // A command of this format other than open, close and failure, while a show runs.
    virtual void OnShowCmd(shell::ExternalRecieveCmdId) {}

private:
    void Opened();
    void Ended(bool closed, const std::string& why);
    void TimedOut();
    void StopTimers();

    std::string _name;
    PageCmds _cmds;
    shell::IExternalCmdsService* _channel = nullptr;
    bool _isLoaded = false;
    bool _isShowing = false;
    bool _awaitingLateAnswer = false;
    engine::RoutineHandle _showTimeout;
};

}  // namespace ads
