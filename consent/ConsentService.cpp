/*
 * Forwards consent calls to a single back end. Constuct must run before Initialize, because the
 * first creates the back end and the second starts it; a subscription made before Constuct gets id
 * 0 and is lost. Without a back end, Initialize and Revoke log an error, while the other calls
 * quietly do nothing or return 0 or false.
 */
#include "consent/ConsentService.h"

#include <utility>

#include "consent/ConsentImplementation.h"
#include "engine/math/Color.h"
#include "shell/runtime/StringXts.h"

namespace consent {
namespace {

const engine::Color RED{1, 0, 0, 1};
const engine::Color MAGENTA{1, 0, 1, 1};

}  // namespace

ConsentService::~ConsentService() = default;

void ConsentService::Constuct(shell::IMainThreadExecutor* mainThreadExecutor,
                              shell::GlobalRoutinePlayer* routinePlayer,
                              ConsentImplementation* consentImplementation) {
    _mainThreadExecutor = mainThreadExecutor;
    _routinePlayer = routinePlayer;
    // A repeated call replaces the two pointers but keeps the existing back end, and with it the
    // listeners already added there.
    if (!_implementation && consentImplementation) _implementation = consentImplementation->Create();
}

void ConsentService::Initialize() {
    if (!_implementation) {
        shell::StringXts::LogEditor(NO_IMPLEMENTATION_ERROR, RED);
        return;
    }
    // Without a routine player the handle keeps its default value and the back end is still
    // initialised.
    engine::Handle<engine::Component> player;
    if (_routinePlayer) player = _routinePlayer->GetHandle();
    _implementation->Init(_mainThreadExecutor, player);
}

shell::ListenerId ConsentService::SubscribeOnUpdate(std::function<void()> callback) {
    if (!_implementation) return 0;
    return _implementation->SubscribeOnUpdateStatus(std::move(callback));
}

void ConsentService::UnsubscribeOnUpdate(shell::ListenerId id) {
    if (_implementation) _implementation->UnsubscribeOnUpdateStatus(id);
}

bool ConsentService::IsNeedRevokeButton() const {
    return _implementation && _implementation->IsNeedRevokeButton();
}

void ConsentService::Revoke() {
    if (!_implementation) {
        shell::StringXts::LogEditor(NO_IMPLEMENTATION_ERROR, RED);
        return;
    }
    _implementation->Revoke();
}

shell::ListenerId ConsentService::EditorDummyImplementation::SubscribeOnUpdateStatus(
    std::function<void()> callback) {
    return OnUpdateStatus.AddListener(std::move(callback));
}

void ConsentService::EditorDummyImplementation::UnsubscribeOnUpdateStatus(shell::ListenerId id) {
    OnUpdateStatus.RemoveListener(id);
}

void ConsentService::EditorDummyImplementation::Init(shell::IMainThreadExecutor*,
                                                     engine::Handle<engine::Component>) {
    // Raised once, during Init; a listener added afterwards misses it and has to read the state
    // itself, as ConsentRevokeButton::Start does.
    OnUpdateStatus.Invoke();
}

void ConsentService::EditorDummyImplementation::Revoke() {
    shell::StringXts::LogEditor("Revoke consent was called!", MAGENTA);
}

}  // namespace consent
