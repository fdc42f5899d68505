#pragma once
// A list of listeners raised together: the one event type of the engine, the framework and the
// SDK stand-ins. A listener is named by the id AddListener returns, never by an address that a
// later object may reuse. Event is for the main thread only; LockedEvent is the same list behind
// a lock, for events raised on other threads (the SDKs') while the main thread subscribes.
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// Names one added listener; 0 is never a listener.
using ListenerId = int;

// The lock of a main-thread list: none, so that such a list stays copyable (a LockedEvent is not).
struct NoLock {
    void lock() {}
    void unlock() {}
};

template <class Lock, class... Args>
class BasicEvent {
public:
    using Listener = std::function<void(Args...)>;

    // An empty listener is not added (id 0).
    ListenerId AddListener(Listener listener) {
        if (!listener) return 0;
        std::lock_guard lock(_lock);
        ListenerId id = _nextId++;
        _listeners.emplace(id, std::move(listener));
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::lock_guard lock(_lock);
        _listeners.erase(id);
    }
    void Clear() {
        std::lock_guard lock(_lock);
        _listeners.clear();
    }
    std::size_t ListenerCount() const {
        std::lock_guard lock(_lock);
        return _listeners.size();
    }

    // Calls, in the order they were added, the listeners present when the call began; a listener
    // removed by an earlier one in the same call is skipped, one added meanwhile waits for the next.
    // Listeners run outside the lock, so that they may add or remove listeners.
    void Invoke(Args... args) const {
        std::vector<ListenerId> ids;
        {
            std::lock_guard lock(_lock);
            ids.reserve(_listeners.size());
            for (const auto& entry : _listeners) ids.push_back(entry.first);
        }
        for (ListenerId id : ids) {
            Listener listener;
            {
                std::lock_guard lock(_lock);
                auto it = _listeners.find(id);
                if (it == _listeners.end()) continue;
                // A copy, so that a listener may remove itself while it runs.
                listener = it->second;
            }
            listener(args...);
        }
    }

private:
    [[no_unique_address]] mutable Lock _lock;
    std::map<ListenerId, Listener> _listeners;
    ListenerId _nextId = 1;
};

template <class... Args>
using Event = BasicEvent<NoLock, Args...>;

template <class... Args>
using LockedEvent = BasicEvent<std::mutex, Args...>;

}  // namespace engine
