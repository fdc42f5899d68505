#include "engine/platform/internal/FocusState.h"

#include <utility>

namespace engine::internal {

void FocusState::Set(bool hasFocus) {
    if (_hasFocus == hasFocus) return;
    _hasFocus = hasFocus;
    _listeners.Invoke(hasFocus);
}

int FocusState::AddListener(Listener listener) {
    if (!listener) return 0;
    // A listener that changed the focus again has had the later change told to everyone already,
    // so the rest of this call is not told the older one.
    return _listeners.AddListener([this, listener = std::move(listener)](bool hasFocus) {
        if (_hasFocus == hasFocus) listener(hasFocus);
    });
}

void FocusState::ResetKeepingIds() {
    _hasFocus = true;
    _listeners.Clear();
}

}  // namespace engine::internal
