#include "engine/platform/HostPage.h"

#include <cctype>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/FloodWarning.h"
#include "engine/core/LogText.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct HostPageState {
    std::vector<HostPageCall> calls;
    HostPage::Transport transport;
    std::map<std::pair<std::string, std::string>, HostPage::Receiver> receivers;  // object, operation
    bool everRegistered = false;
    // The page's calls that wait: held for the first receiver, or posted for the next frame.
    std::deque<PageCall> queue;
    std::size_t postedSinceDelivery = 0;
    FloodWarning heldFlood{"HostPage: too many calls before the game could answer"};
    // A frame's worth of calls this large is an attack or a bug.
    FloodWarning postedFlood{"SendMessage: too many calls queued"};
};

HostPageState& State() {
    static HostPageState state;
    return state;
}

bool IsIdentifierStart(char c) {
    // The cast is required: isalpha is undefined for negative char values, which bytes above 127
    // can be.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}
bool IsIdentifierPart(char c) {
    return IsIdentifierStart(c) || std::isdigit(static_cast<unsigned char>(c));
}

}  // namespace

std::string HostPageCall::Text() const {
    // A missing argument gives an empty list, while a present but empty string still passes a
    // quoted "".
    if (!argument) return name + "()";
    // JSON string syntax is valid script string syntax; invalid UTF-8 is replaced, not fatal.
    return name + "(" +
           nlohmann::json(*argument).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ")";
}

// Walks the name once, tracking whether a new segment must start. "a.b" passes; "a..b", ".a" and
// "a.1b" fail on a bad segment start, and "a." fails at the end because its last segment never
// began.
bool HostPage::IsValidFunctionName(std::string_view name) {
    bool atSegmentStart = true;
    for (char c : name) {
        if (atSegmentStart) {
            if (!IsIdentifierStart(c)) return false;
            atSegmentStart = false;
        } else if (c == '.') {
            atSegmentStart = true;
        } else if (!IsIdentifierPart(c)) {
            return false;
        }
    }
    return !name.empty() && !atSegmentStart;
}

bool HostPage::CallFunction(const std::string& name, std::optional<std::string> argument) {
    if (!IsValidFunctionName(name)) {
        Log::Warning("HostPage: not a function name, call dropped: '" + LogText::Quote(name) + "'");
        return false;
    }
    HostPageState& state = State();
    HostPageCall call{name, std::move(argument)};
    Log::Trace("HostPage call: " + LogText::Quote(call.Text()));
    if (state.calls.size() >= MAX_RECORDED_CALLS) {
        state.calls.erase(state.calls.begin(),
                          state.calls.begin() + (state.calls.size() - MAX_RECORDED_CALLS + 1));
    }
    state.calls.push_back(call);
    // A copy: the page may answer during the call, and the answer may replace the transport.
    if (Transport transport = state.transport) transport(call);
    return true;
}

const std::vector<HostPageCall>& HostPage::OutgoingCalls() {
    return State().calls;
}
void HostPage::ClearOutgoingCalls() {
    State().calls.clear();
}
void HostPage::SetTransport(Transport transport) {
    State().transport = std::move(transport);
}

void HostPage::RegisterReceiver(const std::string& objectName, const std::string& operation,
                                Receiver receiver) {
    if (!receiver) {
        UnregisterReceiver(objectName, operation);
        return;
    }
    State().receivers[{objectName, operation}] = std::move(receiver);
    State().everRegistered = true;
}

void HostPage::UnregisterReceiver(const std::string& objectName, const std::string& operation) {
    State().receivers.erase({objectName, operation});
}
bool HostPage::HasReceiver(const std::string& objectName, const std::string& operation) {
    return State().receivers.contains({objectName, operation});
}

namespace {

bool Deliver(const PageCall& call) {
    auto& receivers = State().receivers;
    auto it = receivers.find({call.objectName, call.operation});
    if (it == receivers.end()) {
        Log::Warning("HostPage: no receiver for '" + LogText::Quote(call.Name()) + "'");
        return false;
    }
    // A copy: the receiver may unregister itself or register others while it runs.
    HostPage::Receiver receiver = it->second;
    receiver(call);
    return true;
}

void Enqueue(PageCall call) {
    HostPageState& state = State();
    if (!state.everRegistered && state.queue.size() >= HostPage::MAX_HELD_CALLS) {
        state.heldFlood.Dropped("dropped '" + LogText::Quote(state.queue.front().Name()) + "'");
        state.queue.pop_front();
    }
    state.queue.push_back(std::move(call));
}

// One at a time from the front: a receiver may itself receive, and must find the rest in order.
void DeliverWaiting(std::size_t count) {
    HostPageState& state = State();
    state.heldFlood.End();
    for (; count > 0 && !state.queue.empty(); --count) {
        PageCall call = std::move(state.queue.front());
        state.queue.pop_front();
        Deliver(call);
    }
}

}  // namespace

bool HostPage::Receive(PageCall call) {
    HostPageState& state = State();
    if (!state.everRegistered) {
        Enqueue(std::move(call));
        return true;
    }
    DeliverWaiting(state.queue.size());
    return Deliver(call);
}

void HostPage::Post(PageCall call) {
    HostPageState& state = State();
    if (state.postedSinceDelivery >= MAX_QUEUED_CALLS) {
        state.postedFlood.Dropped("call dropped");
        return;
    }
    ++state.postedSinceDelivery;
    Enqueue(std::move(call));
}

void HostPage::DeliverQueuedCalls() {
    HostPageState& state = State();
    state.postedFlood.End();
    state.postedSinceDelivery = 0;
    if (state.everRegistered) DeliverWaiting(state.queue.size());
}

std::size_t HostPage::QueuedCallCount() {
    return State().queue.size();
}

// Also forgets that a receiver was ever registered and drops waiting calls, so incoming calls
// queue again as at startup.
void HostPage::Reset() {
    State() = HostPageState{};
}

}  // namespace engine
