#pragma once
// Whether the application has the focus, and who hears when that changes.
#include <functional>
#include <utility>
#include <vector>

namespace engine::internal {

class FocusState {
public:
    using Listener = std::function<void(bool hasFocus)>;

    // Tells the listeners of a change, not of a repeat.
    void Set(bool hasFocus);
    bool Has() const { return _hasFocus; }
    // 0, and nothing added, for an empty listener.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    // Focus on and no listeners; ids keep counting, so a stale id cannot remove a new listener.
    void ResetKeepingIds();

private:
    bool _hasFocus = true;
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 1;
};

}  // namespace engine::internal
