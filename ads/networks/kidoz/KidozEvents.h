#pragma once
// Attaching a Kidoz script's handlers to the plugin's static events.
#include <functional>
#include <string>
#include <utility>

#include "sdk/kidoz/Kidoz.h"

namespace ads::kidoz_events {

// Attaches `handler` to `event`; returns how to detach it.
inline std::function<void()> Attach(sdk::kidoz::Kidoz::Event& event, std::function<void(std::string)> handler) {
    int id = event.AddListener(std::move(handler));
    return [&event, id] { event.RemoveListener(id); };
}

// Attaches a handler that takes the event's text on the SDK's thread and runs `onMain` with it on
// the main thread (through `pass`).
template <class Pass>
std::function<void()> AttachOnMain(sdk::kidoz::Kidoz::Event& event, Pass pass,
                                   std::function<void(const std::string&)> onMain) {
    return Attach(event, [pass, onMain = std::move(onMain)](std::string text) {
        pass([onMain, text = std::move(text)] { onMain(text); });
    });
}

}  // namespace ads::kidoz_events
