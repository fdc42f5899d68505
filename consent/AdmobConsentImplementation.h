#pragma once
// The consent back end on Google's User Messaging Platform: at start it updates the consent
// information (retried every 15 s of real time until it succeeds), keeps a form loaded, shows it
// once if consent is required, and shows it again on Revoke. Every UMP answer reaches this object
// only through the main-thread executor.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "consent/IConsentImplementation.h"
#include "engine/core/Routine.h"
#include "shell/runtime/BaseLogScript.h"
#include "shell/runtime/Event.h"
#include "sdk/ump/ConsentForm.h"

namespace consent {

class AdmobConsentImplementation final : public shell::BaseLogScript, public IConsentImplementation {
public:
    // Seconds of real time.
    static constexpr float UPDATE_CONSENT_ERROR_DELAY = 15.0f;
    static constexpr float LOAD_FORM_ERROR_DELAY = 15.0f;

    // Completion of an update, a load or a show: success, and the error text when it failed.
    using Completion = std::function<void(bool success, std::optional<std::string> error)>;

    AdmobConsentImplementation();
    ~AdmobConsentImplementation() override;

    std::string ScriptName() const override { return "AdmobConsentManager"; }

    shell::ListenerId SubscribeOnUpdateStatus(std::function<void()> callback) override;
    void UnsubscribeOnUpdateStatus(shell::ListenerId id) override;
    bool IsNeedRevokeButton() const override;
    void Init(shell::IMainThreadExecutor* mainThreadExecutor,
              engine::Handle<engine::Component> routinePlayer) override;
    void Revoke() override;
    std::string DebugStatus() const override;
    void DebugReset() override;
    void DebugUpdate() override;
    void DebugLoadForm() override;
    void DebugShowForm() override;

    // Whether the consent requests say the player is under the age of consent: the store's setting
    // (on for a game for children) until a grown-up, behind the gate, asks for the choice.
    bool TagsUnderAgeOfConsent() const { return _underAgeTag; }
    static constexpr const char* GATE_PROMPT = "For grown-ups: hold the button for 3 seconds to open the privacy choices.";

private:
    engine::Routine StartRoutine();
    // What Revoke does once the grown-up's gate is passed.
    void RevokeAsGrownUp();
    void UpdateConsentInfo(Completion onComplete);
    void LoadConsentForm(Completion onLoad);
    void ShowConsentForm(Completion onShow);
    // The executor an SDK callback will hand its answer to; an error line when there is none.
    shell::IMainThreadExecutor* MainThread() const;

    std::shared_ptr<sdk::ump::ConsentForm> consentForm;  // loaded and not yet shown
    shell::IMainThreadExecutor* mainThreadExecutor = nullptr;  // not owned
    engine::Handle<engine::Component> routinePlayer;           // not owned
    shell::Event<> OnUpdateStatus;
    Completion onUpdateConsentInfo;
    Completion onLoadConsentForm;
    Completion onShowConsentFrom;
    engine::RoutineHandle _startRoutine;
    // Answers queued to the main thread check it, so none reaches a destroyed back end.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // Tagged, UMP asks nothing and shows no form (requests stay non-personalised).
    bool _underAgeTag;
};

}  // namespace consent
