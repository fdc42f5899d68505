/*
 * Forwards platform focus changes to a static event, from Awake until OnDestroy.
 */
#include "shell/runtime/ApplicationEventService.h"

#include "engine/platform/Platform.h"

namespace shell {

Event<bool>& ApplicationEventService::OnAppFocus() {
    // Created on first use, so listeners may subscribe before any instance is awake.
    static Event<bool> event;
    return event;
}

void ApplicationEventService::Awake() {
    _focusListenerId =
        engine::Platform::AddFocusListener([](bool hasFocus) { OnAppFocus().Invoke(hasFocus); });
}

void ApplicationEventService::OnDestroy() {
    engine::Platform::RemoveFocusListener(_focusListenerId);
    _focusListenerId = 0;
}

}  // namespace shell
