#pragma once
// A list of operations to call, e.g. a button's click: persistent calls from scene data (target
// component, operation name, argument) plus listeners added at run time. Persistent calls are
// stored and copied with their component; run-time listeners are neither.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Event.h"
#include "engine/core/TypeOps.h"

namespace engine {

class Component;

struct PersistentCall {
    Handle<Object> target;  // a component (or a scene object for its own operations)
    std::string operation;
    CallArgument argument;
};

class ActionEvent {
public:
    // An id for RemoveListener; an empty listener is not added (id 0).
    ListenerId AddListener(std::function<void()> listener) { return _listeners.AddListener(std::move(listener)); }
    void RemoveListener(ListenerId id) { _listeners.RemoveListener(id); }
    void RemoveAllListeners() { _listeners.Clear(); }
    void AddPersistentCall(PersistentCall call) { _calls.push_back(std::move(call)); }
    const std::vector<PersistentCall>& PersistentCalls() const { return _calls; }
    std::vector<PersistentCall>& PersistentCalls() { return _calls; }
    int ListenerCount() const { return static_cast<int>(_listeners.ListenerCount()); }

    // Persistent calls first, in order, then listeners. A call whose target is gone is skipped.
    void Invoke() const;

    ActionEvent() = default;
    // Copies keep the persistent calls only.
    ActionEvent(const ActionEvent& other) : _calls(other._calls) {}
    ActionEvent& operator=(const ActionEvent& other) {
        _calls = other._calls;
        return *this;
    }

private:
    std::vector<PersistentCall> _calls;
    Event<> _listeners;
};

// The operations scene objects themselves offer to bindings (for example "SetActive").
const OperationInfo* FindSceneObjectOperation(std::string_view name);

template <>
struct TypeOpsFor<ActionEvent> {
    static TypeOps Make();
};

}  // namespace engine
