#pragma once
// Calls between the game and the web page that hosts a web-portal build: the game calls a
// global function of the page by name, the page calls an operation of a named object with no
// argument or one text (PageCall). Main thread only.
//
// On desktop every outgoing call is recorded and, when a transport is set, forwarded to it;
// a web build sets the transport that reaches the real page.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PageCall.h"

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
    using Receiver = std::function<void(const PageCall& call)>;

    // Most recent calls kept for OutgoingCalls; older ones are dropped.
    static constexpr std::size_t MAX_RECORDED_CALLS = 1000;

    // False, with a warning and nothing sent, when `name` is not a function name of the form
    // identifier(.identifier)*: the name must never be able to become script code.
    static bool CallFunction(const std::string& name, std::optional<std::string> argument = std::nullopt);
    static const std::vector<HostPageCall>& OutgoingCalls();
    static void ClearOutgoingCalls();
    // Receives every valid call after it is recorded; an empty transport only records.
    static void SetTransport(Transport transport);

    // One receiver per object name and operation; registering them again replaces the receiver,
    // an empty one removes it.
    static void RegisterReceiver(const std::string& objectName, const std::string& operation,
                                 Receiver receiver);
    static void UnregisterReceiver(const std::string& objectName, const std::string& operation);
    static bool HasReceiver(const std::string& objectName, const std::string& operation);

    // The page's calls go through one queue, in order. A call given to Receive (a test or script
    // standing in for the page) is delivered at once, after every call that waits; one given to
    // Post (the web build's page) waits for the next DeliverQueuedCalls. An unknown object or
    // operation is a warning, and Receive gives false.
    //
    // Until the first receiver is ever registered, calls wait instead (Receive gives true): the
    // page may call as soon as the game shows its first frame, before the scene that answers it
    // has loaded. Beyond MAX_HELD_CALLS of them the oldest is dropped. Beyond MAX_QUEUED_CALLS
    // posted between two deliveries the newest are. Each flood is one warning as it starts and one
    // with its count at the next delivery.
    static bool Receive(PageCall call);
    static void Post(PageCall call);
    // Once per frame: delivers the waiting calls when a receiver has been registered; calls
    // posted while they run wait for the next time.
    static void DeliverQueuedCalls();
    static std::size_t QueuedCallCount();
    static constexpr std::size_t MAX_HELD_CALLS = 100;
    static constexpr std::size_t MAX_QUEUED_CALLS = 10000;

    static bool IsValidFunctionName(std::string_view name);
    // No calls, no transport, no receivers.
    static void Reset();
};

}  // namespace engine
