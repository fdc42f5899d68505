#include "engine/platform/internal/FocusState.h"

#include <algorithm>

namespace engine::internal {

void FocusState::Set(bool hasFocus) {
    if (_hasFocus == hasFocus) return;
    _hasFocus = hasFocus;
    // Listeners may add or remove listeners while they are told; work on a copy and skip
    // the ones removed meanwhile.
    const auto listeners = _listeners;
    for (const auto& [id, listener] : listeners) {
        // A listener changed the focus again: the later change has told everyone already.
        if (_hasFocus != hasFocus) break;
        const bool stillListening = std::any_of(_listeners.begin(), _listeners.end(),
                                                [id = id](const auto& entry) { return entry.first == id; });
        if (stillListening) listener(hasFocus);
    }
}

int FocusState::AddListener(Listener listener) {
    if (!listener) return 0;
    const int id = _nextId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void FocusState::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

void FocusState::ResetKeepingIds() {
    const int nextId = _nextId;
    *this = FocusState{};
    _nextId = nextId;
}

}  // namespace engine::internal
