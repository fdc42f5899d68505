/*
 * Builds a grid of ad buttons, one per format and tracked adapter, and keeps their colours in step
 * with the adapters. Start clones the two templates and starts UpdateLoop, which calls
 * UpdateButtons periodically. Buttons hold only an adapter id, and both the colour refresh and the
 * click handler resolve it through FindTracked at the time of use. An adapter that is no longer
 * tracked is thus skipped and not reached through an old pointer.
 */
#include "debug_tools/panels/AdsCheatPanel.h"

#include "ads/contracts/IAdsDebugInfo.h"
#include "ads/contracts/IAdsImplementation.h"
#include "ads/house/ADummyAdsImplementation.h"
#include "debug_tools/panels/AdsBtn.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace debug_tools {

namespace {

// Dummy adapters stand in for a format without ever showing anything, so they get no buttons.
bool IsDummy(const ads::IAdsImplementation& implementation) {
    return dynamic_cast<const ads::ADummyAdsImplementation*>(&implementation) != nullptr;
}

}  // namespace

// The keys of _stateColors are the states UpdateButtons computes: 0 greenish, 1 bluish, 2 reddish.
// The keys of _buttons decide which formats Start builds; Unknown is left out and so gets no
// heading.
AdsCheatPanel::AdsCheatPanel()
    : _stateColors{{0, {0.7f, 1.0f, 0.7f, 1.0f}}, {1, {0.7f, 0.7f, 1.0f, 1.0f}}, {2, {1.0f, 0.7f, 0.7f, 1.0f}}},
      _buttons{{ads::AdsType::Banner, {}},
               {ads::AdsType::Interstitial, {}},
               {ads::AdsType::Reward, {}},
               {ads::AdsType::RewardedInterstitial, {}},
               {ads::AdsType::AppOpen, {}}} {}

void AdsCheatPanel::Reflect(engine::ClassBuilder<AdsCheatPanel>& b) {
    b.Field("_adsBtn", &AdsCheatPanel::_adsBtn, engine::Private)
        .Field("_separator", &AdsCheatPanel::_separator, engine::Private)
        .Field("_implInfo", &AdsCheatPanel::_implInfo, engine::Private)
        .Inject("_adsDebugInfo", &AdsCheatPanel::_adsDebugInfo);
}

// Works with whatever is wired up: without a template or the debug view no buttons are made, but
// the refresh loop and the info text are still set up.
void AdsCheatPanel::Start() {
    engine::World& world = GetSceneObject()->GetWorld();
    if (_adsBtn && _separator && _adsDebugInfo) {
        engine::SceneObject* parent = _separator->GetSceneObject()->Parent();
        for (auto& [adsType, buttons] : _buttons) {
            engine::SceneObject* heading = world.Instantiate(*_separator->GetSceneObject(), parent);
            if (auto* text = heading->GetComponent<engine::Text>()) text->SetText(ads::ToString(adsType));
            // The same adapters are listed under every format, whether or not they support it; a
            // format an adapter cannot show simply reads as not ready.
            for (const auto& implementation : _adsDebugInfo->ImplementationsToTrack()) {
                if (!implementation || IsDummy(*implementation)) continue;
                engine::SceneObject* copy = world.Instantiate(*_adsBtn->GetSceneObject(), parent);
                auto* button = copy->GetComponent<AdsBtn>();
                button->Init(adsType, implementation->ImplId(),
                             [this](ads::AdsType type, const std::string& id) { AdsBtnClickHandler(type, id); });
                buttons.emplace_back(button);
            }
        }
    } else if (!_adsDebugInfo) {
        engine::Log::Warning(std::string("AdsCheatPanel: ") + std::string(NO_ADS_SERVICE));
    }
    // The templates are hidden only after the cloning, so the copies are taken from them in their
    // authored state.
    if (_adsBtn) _adsBtn->GetSceneObject()->SetActive(false);
    if (_separator) _separator->GetSceneObject()->SetActive(false);
    // The loop waits before its first refresh, so new buttons keep the template's colour for about
    // a tenth of a second.
    StartRoutine(UpdateLoop());

    if (_implInfo) {
        std::string info;
        if (_adsDebugInfo) {
            // Unlike the buttons, this text covers all the adapters, dummies included. Entries
            // begin with a line break, so the text opens with an empty line.
            for (const auto& implementation : _adsDebugInfo->Implementations())
                if (implementation) info += "\n" + implementation->ImplId() + " " + implementation->Description();
        } else {
            info = std::string(NO_ADS_SERVICE);
        }
        _implInfo->SetText(std::move(info));
    }
}

engine::Routine AdsCheatPanel::UpdateLoop() {
    while (true) {
        co_await engine::WaitForSecondsRealtime(UPDATE_PERIOD);
        UpdateButtons();
    }
}

// Returns the first tracked adapter with this id, or null when there is none or no debug view was
// injected. The pointer is not owned and is meant for immediate use.
ads::IAdsImplementation* AdsCheatPanel::FindTracked(const std::string& implId) const {
    if (!_adsDebugInfo) return nullptr;
    for (const auto& implementation : _adsDebugInfo->ImplementationsToTrack())
        if (implementation && implementation->ImplId() == implId) return implementation.get();
    return nullptr;
}

void AdsCheatPanel::UpdateButtons() {
    for (auto& [adsType, buttons] : _buttons) {
        for (const engine::Handle<AdsBtn>& handle : buttons) {
            AdsBtn* button = handle.Get();
            // The handle reads as null once its button is destroyed; the entry stays in the list
            // and is passed over.
            if (!button) continue;
            ads::IAdsImplementation* implementation = FindTracked(button->ImplId());
            // The button keeps its last colour when its adapter is no longer tracked.
            if (!implementation) continue;
            std::int32_t state = 2;
            // Being on screen is tested before readiness, so an adapter that shows one ad while
            // the next is already loaded gets state 1, not 0.
            if (implementation->IsExecutionNow(adsType))
                state = 1;
            else if (implementation->IsReadyForShow(adsType))
                state = 0;
            button->SetColor(_stateColors.at(state));
        }
    }
}

// Only a banner works as a switch: the first click shows it and a click while it is on screen
// hides it. The full-screen formats are just requested, with an empty argument, so nothing here
// reacts to their outcome. AppOpen only logs a message.
void AdsCheatPanel::AdsBtnClickHandler(ads::AdsType adsType, const std::string& implId) {
    ads::IAdsImplementation* implementation = FindTracked(implId);
    if (!implementation) return;
    switch (adsType) {
        case ads::AdsType::Banner:
            if (implementation->IsExecutionNow(ads::AdsType::Banner))
                implementation->HideBanner();
            else
                implementation->ShowBanner();
            break;
        case ads::AdsType::Interstitial:
            implementation->ShowInterstitial({});
            break;
        case ads::AdsType::Reward:
            implementation->ShowReward({});
            break;
        case ads::AdsType::RewardedInterstitial:
            implementation->ShowRewardedInterstitial({});
            break;
        case ads::AdsType::AppOpen:
            engine::Log::Info(APP_OPEN_MESSAGE);
            break;
        case ads::AdsType::Unknown:
            break;
    }
}

}  // namespace debug_tools
