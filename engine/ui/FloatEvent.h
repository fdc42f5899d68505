#pragma once
// An event with a float, e.g. a slider's new value: persistent calls from scene data plus
// listeners added at run time. A persistent call passes the event's value when it names an
// operation taking a float and gives no argument of its own; otherwise it passes its stored
// argument (or none), as a click binding does.
//
// In scene files: "onValueChanged": [{"target": {"ref": 7}, "operation": "SetHue"}]            value
//                                   [{"target": {"ref": 7}, "operation": "Ping"}]              none
//                                   [{"target": {"ref": 7}, "operation": "SetLevel", "argument": 2}]
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ActionEvent.h"
#include "engine/core/TypeOps.h"

namespace engine {

struct FloatCall {
    PersistentCall call;
    bool passValue = false;  // hand the event's value to the operation instead of call.argument
};

class FloatEvent {
public:
    using Listener = std::function<void(float)>;

    FloatEvent() = default;
    // Copies keep the persistent calls only, as ActionEvent does.
    FloatEvent(const FloatEvent& other) : _calls(other._calls) {}
    FloatEvent& operator=(const FloatEvent& other) {
        _calls = other._calls;
        return *this;
    }

    // An id for RemoveListener; an empty listener is not added (id 0).
    ListenerId AddListener(Listener listener) { return _listeners.AddListener(std::move(listener)); }
    void RemoveListener(ListenerId id) { _listeners.RemoveListener(id); }
    void RemoveAllListeners() { _listeners.Clear(); }
    int ListenerCount() const { return static_cast<int>(_listeners.ListenerCount()); }

    void AddPersistentCall(FloatCall call) { _calls.push_back(std::move(call)); }
    const std::vector<FloatCall>& PersistentCalls() const { return _calls; }
    std::vector<FloatCall>& PersistentCalls() { return _calls; }

    // Persistent calls in order, then listeners; a call whose target is gone is skipped.
    void Invoke(float value) const;

private:
    std::vector<FloatCall> _calls;
    Event<float> _listeners;
};

// Stored like other fields, but of kind Other: the designer-field checks leave it alone.
template <>
struct TypeOpsFor<FloatEvent> {
    static TypeOps Make();
};

}  // namespace engine
