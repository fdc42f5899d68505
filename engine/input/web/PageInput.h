#pragma once
// The web build's input: the page's pointer, touch and keyboard events on the canvas, and its
// visibility and focus changes. Events arrive between frames; they are queued and fed to Input
// by Flush() right after Input::BeginFrame(), so each lands in the frame that follows it.
// Positions are mapped from CSS pixels of the canvas to its device pixels, flipped to y up.
#include <functional>
#include <map>
#include <vector>

#include "engine/input/PageInputEvent.h"
#include "engine/math/Vector2.h"

namespace engine {

class PageInput {
public:
    using FocusCallback = std::function<void(bool focused)>;

    // Installs the page's event handlers; one instance for the process.
    static PageInput& Install();

    void SetFocusCallback(FocusCallback callback) { _focusCallback = std::move(callback); }
    void Flush();

    // Called by the event handlers.
    using Event = PageInputEvent;
    void Queue(const Event& event) { _events.push_back(event); }
    int FingerIdFor(long pageIdentifier, bool ending);

private:
    PageInput() = default;
    Vector2 ToScreen(Vector2 client) const;
    void FocusChanged(bool focused);

    std::vector<Event> _events;
    std::map<long, int> _fingerIds;  // the page's touch identifiers to 0, 1, ...
    bool _focused = true;
    FocusCallback _focusCallback;
};

}  // namespace engine
