#pragma once
// An event of an SDK stand-in (an ad's "closed", Kidoz's "initSuccess"): the same listener rules
// as the program's main-thread events (ids, an empty listener is not added, a listener removed
// during a call is skipped), but guarded by a lock, because the SDKs raise their events on
// threads of their own while the program subscribes on the main thread. Listeners run outside
// the lock and may add or remove listeners.
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace sdk::world {

template <class... Args>
class SdkEvent {
public:
    using Listener = std::function<void(Args...)>;

    // An empty listener is not added (id 0).
    int AddListener(Listener listener) {
        if (!listener) return 0;
        std::lock_guard lock(_mutex);
        int id = _nextId++;
        _listeners.emplace(id, std::move(listener));
        return id;
    }
    void RemoveListener(int id) {
        std::lock_guard lock(_mutex);
        _listeners.erase(id);
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _listeners.clear();
    }
    std::size_t ListenerCount() const {
        std::lock_guard lock(_mutex);
        return _listeners.size();
    }

    // Calls, in the order they were added, the listeners present when the call began.
    void Invoke(Args... args) {
        std::vector<int> ids;
        {
            std::lock_guard lock(_mutex);
            for (const auto& entry : _listeners) ids.push_back(entry.first);
        }
        for (int id : ids) {
            Listener listener;
            {
                std::lock_guard lock(_mutex);
                auto it = _listeners.find(id);
                if (it == _listeners.end()) continue;
                listener = it->second;
            }
            listener(args...);
        }
    }

private:
    mutable std::mutex _mutex;
    std::map<int, Listener> _listeners;
    int _nextId = 1;
};

}  // namespace sdk::world
