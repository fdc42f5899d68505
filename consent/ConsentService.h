#pragma once
// The consent service the program sees: forwards to its back end, which gathers consent at start
// and keeps a form loaded for revoking.
#include <memory>
#include <string>

#include "consent/ConsentImplementation.h"
#include "consent/IConsentImplementation.h"
#include "consent/IConsentService.h"
#include "consent/IConsentServiceDebug.h"
#include "engine/di/IInitializable.h"
#include "engine/di/InjectionBuilder.h"
#include "shell/runtime/Event.h"
#include "shell/runtime/GlobalRoutinePlayer.h"
#include "shell/runtime/IMainThreadExecutor.h"

namespace consent {

class ConsentService final : public IConsentService, public IConsentServiceDebug, public engine::IInitializable {
public:
    static constexpr const char* NO_IMPLEMENTATION_ERROR =
        "ConsentService: ConsentImplementation are not defined! Maybe something wrong!";

    // The back end for running without UMP: no form, nothing stored.
    class EditorDummyImplementation final : public IConsentImplementation {
    public:
        shell::ListenerId SubscribeOnUpdateStatus(std::function<void()> callback) override;
        void UnsubscribeOnUpdateStatus(shell::ListenerId id) override;
        bool IsNeedRevokeButton() const override { return true; }
        void Init(shell::IMainThreadExecutor* mainThreadExecutor,
                  engine::Handle<engine::Component> routinePlayer) override;
        void Revoke() override;
        std::string DebugStatus() const override { return "Editor dummy!"; }
        void DebugReset() override {}
        void DebugUpdate() override {}
        void DebugLoadForm() override {}
        void DebugShowForm() override {}

    private:
        shell::Event<> OnUpdateStatus;
    };

    ConsentService() = default;
    ~ConsentService() override;

    // Injection point: keeps the first two (not owned) and has `consentImplementation` create the
    // back end; without it there is no back end.
    void Constuct(shell::IMainThreadExecutor* mainThreadExecutor, shell::GlobalRoutinePlayer* routinePlayer,
                  ConsentImplementation* consentImplementation);
    // The container's initialise pass: starts the back end.
    void Initialize() override;

    shell::ListenerId SubscribeOnUpdate(std::function<void()> callback) override;
    void UnsubscribeOnUpdate(shell::ListenerId id) override;
    bool IsNeedForThisStore() const override { return true; }
    bool IsNeedRevokeButton() const override;
    void Revoke() override;

    IConsentImplementation* Implementation() const override { return _implementation.get(); }

private:
    friend class engine::InjectionBuilder<ConsentService>;
    static void ReflectInjection(engine::InjectionBuilder<ConsentService>& b) {
        b.InjectMethod("Constuct", &ConsentService::Constuct);
    }

    shell::IMainThreadExecutor* _mainThreadExecutor = nullptr;  // not owned
    shell::GlobalRoutinePlayer* _routinePlayer = nullptr;        // not owned
    std::unique_ptr<IConsentImplementation> _implementation;    // made by Constuct, never replaced
};

}  // namespace consent
