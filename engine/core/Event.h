#pragma once
// A list of listeners raised together: the one event type of the engine and the framework. A
// listener is named by the id AddListener returns, never by an address that a later object may
// reuse. Main thread only.
#include <cstddef>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace engine {

// Names one added listener; 0 is never a listener.
using ListenerId = int;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // An empty listener is not added (id 0).
    ListenerId AddListener(Listener listener) {
        if (!listener) return 0;
        ListenerId id = _nextId++;
        _listeners.emplace(id, std::move(listener));
        return id;
    }
    void RemoveListener(ListenerId id) { _listeners.erase(id); }
    void Clear() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    // Calls, in the order they were added, the listeners present when the call began; a listener
    // removed by an earlier one in the same call is skipped, one added meanwhile waits for the next.
    void Invoke(Args... args) const {
        std::vector<ListenerId> ids;
        ids.reserve(_listeners.size());
        for (const auto& entry : _listeners) ids.push_back(entry.first);
        for (ListenerId id : ids) {
            auto it = _listeners.find(id);
            if (it == _listeners.end()) continue;
            // A copy, so that a listener may remove itself while it runs.
            Listener listener = it->second;
            listener(args...);
        }
    }

private:
    std::map<ListenerId, Listener> _listeners;
    ListenerId _nextId = 1;
};

}  // namespace engine
