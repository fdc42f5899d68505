#pragma once
// Calls between the game and the web page that hosts a web-portal build: the game calls a
// global function of the page by name, the page calls named receivers of the game with one
// text argument. Main thread only.
//
// On desktop every outgoing call is recorded and, when a transport is set, forwarded to it;
// a web build sets the transport that reaches the real page.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HostPageCall {
    std::string name;                     // the page's function, e.g. "ShowAdsReward"
    std::optional<std::string> argument;  // none: called with an empty argument list
    // "Name()" or "Name(\"text\")", the argument quoted and escaped as a script string.
    std::string Text() const;
    bool operator==(const HostPageCall&) const = default;
};

class HostPage {
public:
    using Transport = std::function<void(const HostPageCall&)>;
    using Receiver = std::function<void(const std::string& argument)>;

    // Most recent calls kept for OutgoingCalls; older ones are dropped.
    static constexpr std::size_t MAX_RECORDED_CALLS = 1000;

    // False, with a warning and nothing sent, when `name` is not a function name of the form
    // identifier(.identifier)*: the name must never be able to become script code.
    static bool CallFunction(const std::string& name, std::optional<std::string> argument = std::nullopt);
    static const std::vector<HostPageCall>& OutgoingCalls();
    static void ClearOutgoingCalls();
    // Receives every valid call after it is recorded; an empty transport only records.
    static void SetTransport(Transport transport);

    // One receiver per name; registering a name again replaces its receiver, an empty one removes it.
    static void RegisterReceiver(const std::string& name, Receiver receiver);
    static void UnregisterReceiver(const std::string& name);
    static bool HasReceiver(const std::string& name);
    // An incoming call from the page (or a test or script standing in for it). False, with a
    // warning, when nothing is registered under `name`.
    //
    // Until the first receiver is ever registered, calls wait instead (true): the page may call as
    // soon as the game shows its first frame, before the scene that answers it has loaded. They
    // are delivered in order, ahead of any later call, once a receiver exists; beyond
    // MAX_HELD_CALLS the oldest is dropped: the first drop warns, the rest are summed up in one
    // line when the held calls are delivered.
    static bool Receive(const std::string& name, const std::string& argument = {});
    static constexpr std::size_t MAX_HELD_CALLS = 100;
    // Delivers the waiting calls when a receiver has been registered; once per frame.
    static void DeliverHeldCalls();
    static std::size_t HeldCallCount();

    static bool IsValidFunctionName(std::string_view name);
    // No calls, no transport, no receivers.
    static void Reset();
};

}  // namespace engine
