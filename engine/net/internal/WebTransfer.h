#pragma once
// The part of one web request that its owner (the polling thread) and the worker thread share.
#include <atomic>
#include <cctype>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "engine/net/WebRequestResult.h"

namespace engine::internal {

// What the worker needs to run a request.
struct WebRequestSettings {
    std::string url;
    double timeoutSeconds = 0.0;  // seconds of real time for the whole transfer; 0 or less: no limit
    std::map<std::string, std::string> headers;  // sent as given, after validation
    std::string userAgent;  // sent unless `headers` holds a User-Agent of its own
    std::size_t maxBodyBytes = 0;  // decoded body bytes kept at most; a longer body fails the request
};

// The schemes a redirect may lead to: an https request never goes on in the clear.
inline const char* RedirectProtocols(std::string_view url) {
    constexpr std::string_view secure = "https:";
    bool isHttps = url.size() >= secure.size();
    for (std::size_t i = 0; isHttps && i < secure.size(); ++i)
        isHttps = std::tolower(static_cast<unsigned char>(url[i])) == secure[i];
    return isHttps ? "https" : "http,https";
}

struct WebRequestOutcome {
    WebRequestResult result = WebRequestResult::InProgress;
    long responseCode = 0;  // HTTP status of the last response; 0 when none arrived
    std::string body;       // kept for Success and ProtocolError, empty otherwise
    std::string error;      // empty on Success
};

class WebTransfer {
public:
    explicit WebTransfer(WebRequestSettings settings) : settings(std::move(settings)) {}

    // Changed by the owner before the request is sent only; the worker reads it after the
    // hand-over through its command queue.
    WebRequestSettings settings;

    // Publishes the outcome once, from any thread. Returns false when it was already published
    // (an abort racing the end of the transfer), in which case the first outcome stays.
    bool Finish(WebRequestOutcome outcome) {
        std::lock_guard lock(_finishMutex);
        if (_done.load(std::memory_order_relaxed)) return false;
        _outcome = std::move(outcome);
        _done.store(true, std::memory_order_release);
        return true;
    }

    bool IsDone() const { return _done.load(std::memory_order_acquire); }

    // Read only once IsDone() returned true; it never changes after that.
    const WebRequestOutcome& Outcome() const { return _outcome; }

    // 0..1, written by the worker while the body arrives.
    void SetProgress(double progress) { _progress.store(progress, std::memory_order_relaxed); }
    double Progress() const { return _progress.load(std::memory_order_relaxed); }

private:
    std::mutex _finishMutex;
    std::atomic<bool> _done{false};
    std::atomic<double> _progress{0.0};
    WebRequestOutcome _outcome;
};

}  // namespace engine::internal
