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
    std::map<std::string, HostPage::Receiver, std::less<>> receivers;
    bool everRegistered = false;
    std::deque<std::pair<std::string, std::string>> held;  // name, argument
    FloodWarning heldFlood{"HostPage: too many calls before the game could answer"};
};

HostPageState& State() {
    static HostPageState state;
    return state;
}

bool IsIdentifierStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}
bool IsIdentifierPart(char c) {
    return IsIdentifierStart(c) || std::isdigit(static_cast<unsigned char>(c));
}

}  // namespace

std::string HostPageCall::Text() const {
    if (!argument) return name + "()";
    // JSON string syntax is valid script string syntax; invalid UTF-8 is replaced, not fatal.
    return name + "(" +
           nlohmann::json(*argument).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ")";
}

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

void HostPage::RegisterReceiver(const std::string& name, Receiver receiver) {
    if (!receiver) {
        UnregisterReceiver(name);
        return;
    }
    State().receivers[name] = std::move(receiver);
    State().everRegistered = true;
}

void HostPage::UnregisterReceiver(const std::string& name) {
    State().receivers.erase(name);
}
bool HostPage::HasReceiver(const std::string& name) {
    return State().receivers.contains(name);
}

namespace {

bool Deliver(const std::string& name, const std::string& argument) {
    auto& receivers = State().receivers;
    auto it = receivers.find(name);
    if (it == receivers.end()) {
        Log::Warning("HostPage: no receiver for '" + LogText::Quote(name) + "'");
        return false;
    }
    // A copy: the receiver may unregister itself or register others while it runs.
    HostPage::Receiver receiver = it->second;
    receiver(argument);
    return true;
}

}  // namespace

bool HostPage::Receive(const std::string& name, const std::string& argument) {
    HostPageState& state = State();
    if (!state.everRegistered) {
        if (state.held.size() >= MAX_HELD_CALLS) {
            state.heldFlood.Dropped("dropped '" + LogText::Quote(state.held.front().first) + "'");
            state.held.pop_front();
        }
        state.held.emplace_back(name, argument);
        return true;
    }
    DeliverHeldCalls();
    return Deliver(name, argument);
}

void HostPage::DeliverHeldCalls() {
    HostPageState& state = State();
    if (!state.everRegistered) return;
    state.heldFlood.End();
    // One at a time from the front: a receiver may itself receive, and must find the rest in order.
    while (!state.held.empty()) {
        auto [name, argument] = std::move(state.held.front());
        state.held.pop_front();
        Deliver(name, argument);
    }
}

std::size_t HostPage::HeldCallCount() {
    return State().held.size();
}

void HostPage::Reset() {
    State() = HostPageState{};
}

}  // namespace engine
