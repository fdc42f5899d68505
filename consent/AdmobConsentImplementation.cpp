/*
 * Drives UMP's consent flow from one start routine and builds the interface's calls on the same
 * three steps: update the information, load a form, show it. Each step stores its completion,
 * calls UMP and posts the answer to the main thread, where it is logged and passed to the
 * completion. The start routine waits on flags set by those completions. Until it has shown a form
 * it keeps polling UMP's status, so an update requested by Revoke can still lead to a showing.
 * Init has to come first, since it provides the executor and the routine's host.
 */
#include "consent/AdmobConsentImplementation.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/LogText.h"
#include "engine/log/Log.h"
#include "sdk/ump/ConsentInformation.h"
#include "shell/config/StoreRules.h"
#include "shell/gate/ParentalGate.h"
#include "shell/runtime/PostWhileAlive.h"

namespace consent {
namespace {

namespace ump = sdk::ump;

std::string ErrorText(const ump::FormError& error) { return fmt::format("{} - {}", error.ErrorCode, error.Message); }

const char* Bool(bool value) { return value ? "True" : "False"; }

const char* StatusName(ump::ConsentStatus status) {
    switch (status) {
        case ump::ConsentStatus::Unknown: return "Unknown";
        case ump::ConsentStatus::NotRequired: return "NotRequired";
        case ump::ConsentStatus::Required: return "Required";
        case ump::ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

constexpr const char* NOT_LOADED = "Is not loaded now!";

// The start routine's flags; shared with the completions it hands out, which may outlive it.
struct StartFlags {
    bool isUpdatingNow = false;
    bool isUpdated = false;
    bool isFormLoadingNow = false;
    bool isDismissed = false;
    bool wasShownedOnStart = false;
};

}  // namespace

// The store's setting is read once; after that only RevokeAsGrownUp changes the tag, and never
// back to true.
AdmobConsentImplementation::AdmobConsentImplementation()
    : _underAgeTag(shell::StoreRules::Current().Consent_tagForUnderAgeOfConsent) {}

AdmobConsentImplementation::~AdmobConsentImplementation() {
    *_alive = false;
    // The start routine refers to this object.
    if (engine::Component* host = routinePlayer.Get()) host->StopRoutine(_startRoutine);
}

shell::ListenerId AdmobConsentImplementation::SubscribeOnUpdateStatus(std::function<void()> callback) {
    return OnUpdateStatus.AddListener(std::move(callback));
}

void AdmobConsentImplementation::UnsubscribeOnUpdateStatus(shell::ListenerId id) { OnUpdateStatus.RemoveListener(id); }

bool AdmobConsentImplementation::IsNeedRevokeButton() const {
    // Tagged, the button is the grown-up's only way to the choice.
    if (_underAgeTag) return true;
    // Required or Obtained means that a choice is due or has been made and can be changed; with
    // Unknown or NotRequired there is nothing to revoke.
    const ump::ConsentStatus status = ump::ConsentInformation::ConsentStatus();
    return status == ump::ConsentStatus::Obtained || status == ump::ConsentStatus::Required;
}

void AdmobConsentImplementation::Init(shell::IMainThreadExecutor* executor,
                                      engine::Handle<engine::Component> player) {
    // The cross-thread entry outlives a scene, so a late UMP answer never meets a destroyed executor.
    mainThreadExecutor = executor ? &executor->CrossThreadEntry() : nullptr;
    routinePlayer = player;
    engine::Component* host = routinePlayer.Get();
    if (!host) {
        engine::Log::Error(ScriptName() + " - can't start: there is no routine player");
        return;
    }
    _startRoutine = host->StartRoutine(StartRoutine());
}

// Runs in two phases. The first repeats the update until one succeeds, waiting 15 seconds after
// each failure. The second never ends by itself: it waits for a form to be available, loads one
// when consentForm is empty, and shows it when the status is Required and this routine has shown
// none yet. Because a shown form is dropped, the next turn loads a replacement, ready for Revoke.
engine::Routine AdmobConsentImplementation::StartRoutine() {
    auto flags = std::make_shared<StartFlags>();
    co_await engine::WaitForNextFrame();

    while (true) {
        flags->isUpdated = false;
        // Raised before the call, so that a completion running inside it would not be overwritten
        // and leave the wait below hanging.
        flags->isUpdatingNow = true;
        UpdateConsentInfo([flags](bool success, std::optional<std::string>) {
            flags->isUpdatingNow = false;
            flags->isUpdated = success;
        });
        while (flags->isUpdatingNow) co_await engine::WaitForNextFrame();
        if (flags->isUpdated) break;
        co_await engine::WaitForSecondsRealtime(UPDATE_CONSENT_ERROR_DELAY);
    }

    flags->wasShownedOnStart = false;
    while (true) {
        if (!ump::ConsentInformation::IsConsentFormAvailable()) {
            co_await engine::WaitForNextFrame();
            continue;
        }
        while (!consentForm) {
            flags->isFormLoadingNow = true;
            LoadConsentForm([flags](bool, std::optional<std::string>) { flags->isFormLoadingNow = false; });
            while (flags->isFormLoadingNow) co_await engine::WaitForNextFrame();
            if (!consentForm) co_await engine::WaitForSecondsRealtime(LOAD_FORM_ERROR_DELAY);
        }
        // Keeps polling instead of leaving: the status may turn to Required later, for example
        // after RevokeAsGrownUp has repeated the update without the tag.
        if (flags->wasShownedOnStart || ump::ConsentInformation::ConsentStatus() != ump::ConsentStatus::Required) {
            co_await engine::WaitForNextFrame();
            continue;
        }
        flags->wasShownedOnStart = true;
        flags->isDismissed = false;
        // The completion also comes when showing fails, so a failed attempt counts as the one
        // showing and is not repeated here.
        ShowConsentForm([flags](bool, std::optional<std::string>) { flags->isDismissed = true; });
        while (!flags->isDismissed) co_await engine::WaitForNextFrame();
    }
}

void AdmobConsentImplementation::UpdateConsentInfo(Completion onComplete) {
    ScriptLog("UpdateConsentInfo");
    onUpdateConsentInfo = std::move(onComplete);
    ump::ConsentRequestParameters parameters;
    parameters.TagForUnderAgeOfConsent = _underAgeTag;
    ump::ConsentDebugSettings debugSettings;
    debugSettings.DebugGeography = ump::DebugGeography::Disabled;
    debugSettings.TestDeviceHashedIds = {};
    parameters.ConsentDebugSettings = debugSettings;
    // The weak pointer and the executor are taken now, on the calling thread, because UMP may
    // answer on another one and the callback must not read members of an object that may be gone
    // by then.
    std::weak_ptr<bool> alive = _alive;
    shell::IMainThreadExecutor* executor = MainThread();
    ump::ConsentInformation::Update(parameters, [this, alive, executor](std::optional<ump::FormError> error) {
        // Any thread: only the copied error crosses over; `this` is used on the main thread only.
        shell::PostWhileAlive(executor, alive, [this, error = std::move(error)] {
            std::optional<std::string> text;
            if (error) {
                text = ErrorText(*error);
                ScriptLog("OnConsentInfoUpdated - error: '" + engine::LogText::Quote(*text) + "'");
            } else {
                ScriptLog(fmt::format("OnConsentInfoUpdated - available: {}, status: {}.",
                                      Bool(ump::ConsentInformation::IsConsentFormAvailable()),
                                      StatusName(ump::ConsentInformation::ConsentStatus())));
            }
            OnUpdateStatus.Invoke();
            // Called through a copy: the completion may start another update, which would assign
            // this slot while the function in it is still running.
            Completion slot = onUpdateConsentInfo;
            if (slot) slot(!error, text);
        });
    });
}

void AdmobConsentImplementation::LoadConsentForm(Completion onLoad) {
    ScriptLog("LoadConsentForm");
    onLoadConsentForm = std::move(onLoad);
    std::weak_ptr<bool> alive = _alive;
    shell::IMainThreadExecutor* executor = MainThread();
    ump::ConsentForm::Load(
        [this, alive, executor](std::shared_ptr<ump::ConsentForm> form, std::optional<ump::FormError> error) {
            shell::PostWhileAlive(executor, alive, [this, form = std::move(form), error = std::move(error)] {
                std::optional<std::string> text;
                // An answer with neither error nor form counts as a failure with the text "no
                // form", and consentForm keeps what it held. Since text is filled only on failure,
                // !text serves as the success flag below.
                if (error || !form) {
                    text = error ? ErrorText(*error) : std::string("no form");
                    ScriptLog("OnLoadConsentForm - error: '" + engine::LogText::Quote(*text) + "'");
                } else {
                    ScriptLog("OnLoadConsentForm");
                    consentForm = form;
                }
                Completion slot = onLoadConsentForm;
                if (slot) slot(!text, text);
            });
        });
}

void AdmobConsentImplementation::ShowConsentForm(Completion onShow) {
    // Copied, not moved, because the branch without a form still calls onShow, and does so before
    // this method returns.
    onShowConsentFrom = onShow;
    if (!consentForm) {
        ScriptLog(std::string("ShowConsentForm - error: ") + NOT_LOADED);
        if (onShow) onShow(false, std::string(NOT_LOADED));
        return;
    }
    ScriptLog("ShowConsentForm");
    std::weak_ptr<bool> alive = _alive;
    shell::IMainThreadExecutor* executor = MainThread();
    consentForm->Show([this, alive, executor](std::optional<ump::FormError> error) {
        shell::PostWhileAlive(executor, alive, [this, error = std::move(error)] {
            std::optional<std::string> text;
            if (error) {
                text = ErrorText(*error);
                ScriptLog("OnShowConsentFrom - error: '" + engine::LogText::Quote(*text) + "'");
            } else {
                ScriptLog("OnShowConsentFrom");
            }
            // Dropped after a failed show as well; the empty pointer makes the start routine load
            // the next form. This comes before the listeners run, so they already see no loaded
            // form.
            consentForm.reset();
            OnUpdateStatus.Invoke();
            Completion slot = onShowConsentFrom;
            if (slot) slot(!error, text);
        });
    });
}

// The consent form is for grown-ups: it opens behind the gate where the store asks for one.
void AdmobConsentImplementation::Revoke() {
    std::weak_ptr<bool> alive = _alive;
    shell::ParentalGate::Guard(
        [this, alive] {
            // The gate may be passed after this object is gone; the weak pointer then gives null
            // and nothing is called.
            if (alive.lock()) RevokeAsGrownUp();
        },
        GATE_PROMPT);
}

// Tagged, there is no form yet: the information is asked again without the tag, and the start
// routine shows the form once UMP says consent is required (it has shown none this run).
void AdmobConsentImplementation::RevokeAsGrownUp() {
    if (!_underAgeTag) {
        ShowConsentForm({});
        return;
    }
    // Cleared before the request, which reads the tag. It stays off for the rest of this object's
    // life, so a later Revoke goes straight to ShowConsentForm.
    _underAgeTag = false;
    ScriptLog("A grown-up asked for the choice: consent information without the under-age tag");
    UpdateConsentInfo({});
}

std::string AdmobConsentImplementation::DebugStatus() const {
    std::string text = fmt::format("IsNeedRevokeButton: {}\n", Bool(IsNeedRevokeButton()));
    text += "\n";
    text += fmt::format("ConsentStatus: {}\n", StatusName(ump::ConsentInformation::ConsentStatus()));
    text += fmt::format("IsConsentFormAvailable: {}, LOADED: {}\n",
                        Bool(ump::ConsentInformation::IsConsentFormAvailable()), Bool(consentForm != nullptr));
    return text;
}

// Listeners are told twice: now, with the state just reset, and again when the new answer arrives.
// A form the start routine has already shown is not shown by it again, since its flag is not reset
// here.
void AdmobConsentImplementation::DebugReset() {
    ump::ConsentInformation::Reset();
    OnUpdateStatus.Invoke();
    UpdateConsentInfo({});
}

void AdmobConsentImplementation::DebugUpdate() { UpdateConsentInfo({}); }

void AdmobConsentImplementation::DebugLoadForm() { LoadConsentForm({}); }

void AdmobConsentImplementation::DebugShowForm() { ShowConsentForm({}); }

shell::IMainThreadExecutor* AdmobConsentImplementation::MainThread() const {
    if (!mainThreadExecutor)
        engine::Log::Error(ScriptName() + " - there is no main-thread executor: UMP answers will be lost");
    return mainThreadExecutor;
}

}  // namespace consent
