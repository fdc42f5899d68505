#pragma once
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "shell/runtime/Event.h"

namespace shell {

// Raises the class-wide OnAppFocus with the new focus state whenever the application gains or
// loses focus, for as long as one of these is awake. Main thread only.
class ApplicationEventService final : public engine::Component {
    ENGINE_CLASS(ApplicationEventService, engine::Component)
public:
    // Shared by every instance; listeners hear true on gaining focus and false on losing it.
    static Event<bool>& OnAppFocus();

    void Awake() override;
    void OnDestroy() override;

private:
    static void Reflect(engine::ClassBuilder<ApplicationEventService>&) {}

    int _focusListenerId = 0;  // platform focus listener, 0 while not subscribed
};

}  // namespace shell
