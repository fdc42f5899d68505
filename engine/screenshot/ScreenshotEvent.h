#pragma once
// A class-wide event with one text argument (a saved file's path, a failure's reason). Handlers
// are keyed by their owner, so an owner that subscribes twice still hears each event once.
// Main thread only.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class ScreenshotEvent {
public:
    using Handler = std::function<void(const std::string&)>;

    // Replaces the handler `owner` had; an empty handler only removes it.
    void Add(const void* owner, Handler handler) {
        Remove(owner);
        if (handler) _handlers.emplace_back(owner, std::move(handler));
    }
    void Remove(const void* owner) {
        std::erase_if(_handlers, [&](const auto& h) { return h.first == owner; });
    }
    void RemoveAll() { _handlers.clear(); }
    int Count() const { return static_cast<int>(_handlers.size()); }

    // Handlers may subscribe or unsubscribe while it runs; those added hear the next event.
    void Invoke(const std::string& argument) const {
        const auto handlers = _handlers;
        for (const auto& [owner, handler] : handlers) {
            bool stillSubscribed = false;
            for (const auto& h : _handlers) stillSubscribed = stillSubscribed || h.first == owner;
            if (stillSubscribed) handler(argument);
        }
    }

private:
    std::vector<std::pair<const void*, Handler>> _handlers;
};

}  // namespace engine
