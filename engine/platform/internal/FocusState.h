#pragma once
// Whether the application has the focus, and who hears when that changes.
#include <functional>

#include "engine/core/Event.h"

namespace engine::internal {

class FocusState {
public:
    using Listener = std::function<void(bool hasFocus)>;

    FocusState() = default;
    // Its listeners hold this object; a copy would ask the original.
    FocusState(const FocusState&) = delete;
    FocusState& operator=(const FocusState&) = delete;

    // Tells the listeners of a change, not of a repeat.
    void Set(bool hasFocus);
    bool Has() const { return _hasFocus; }
    // 0, and nothing added, for an empty listener.
    int AddListener(Listener listener);
    void RemoveListener(int id) { _listeners.RemoveListener(id); }
    // Focus on and no listeners; ids keep counting, so a stale id cannot remove a new listener.
    void ResetKeepingIds();

private:
    bool _hasFocus = true;
    Event<bool> _listeners;
};

}  // namespace engine::internal
