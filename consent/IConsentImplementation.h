#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "shell/runtime/Event.h"
#include "shell/runtime/IMainThreadExecutor.h"

namespace consent {

// A consent back end. Main thread only; an SDK answer from another thread goes through the
// executor given to Init before it touches anything.
class IConsentImplementation {
public:
    virtual ~IConsentImplementation() = default;

    // Raised when the consent state may have changed. An empty callback is not added (id 0).
    virtual shell::ListenerId SubscribeOnUpdateStatus(std::function<void()> callback) = 0;
    virtual void UnsubscribeOnUpdateStatus(shell::ListenerId id) = 0;
    virtual bool IsNeedRevokeButton() const = 0;
    // Neither is owned; the back end's routine runs on `routinePlayer` for as long as it lives.
    virtual void Init(shell::IMainThreadExecutor* mainThreadExecutor,
                      engine::Handle<engine::Component> routinePlayer) = 0;
    virtual void Revoke() = 0;
    // Several lines, for the debug panel.
    virtual std::string DebugStatus() const = 0;
    virtual void DebugReset() = 0;
    virtual void DebugUpdate() = 0;
    virtual void DebugLoadForm() = 0;
    virtual void DebugShowForm() = 0;
};

}  // namespace consent
