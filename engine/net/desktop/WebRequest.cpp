/*
 * Checks a request on the caller's thread and hands it to the shared worker, or finishes it at
 * once with the reason for the refusal. Send() and Abort() both report through the WebTransfer,
 * whose first outcome stays, so an abort can race the worker without a lock here. The process-wide
 * user agent has its own mutex.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <mutex>
#include <optional>
#include <string_view>

#include "engine/net/internal/WebRequestChecks.h"
#include "engine/net/internal/WebRequestWorker.h"
#include "engine/net/internal/WebTransfer.h"

namespace engine {
namespace {

constexpr const char* ENGINE_USER_AGENT = "libcurl/" LIBCURL_VERSION;

std::mutex& UserAgentMutex() {
    static std::mutex mutex;
    return mutex;
}
std::string& UserAgentText() {
    static std::string agent = ENGINE_USER_AGENT;
    return agent;
}

const internal::CurlLibrary& Curl() {
    return internal::WebRequestWorker::Curl();
}

std::optional<std::string> CheckUrl(const std::string& url) {
    CURLU* parsed = Curl().url();
    if (!parsed) return std::string("Out of memory while reading the URL");
    // Any scheme parses here, so that an unwanted one gets our message rather than curl's.
    CURLUcode rc = Curl().urlSet(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
    std::optional<std::string> problem;
    if (rc != CURLUE_OK) {
        problem = "Malformed URL '" + url + "': " + Curl().urlStrerror(rc);
    } else {
        char* scheme = nullptr;
        rc = Curl().urlGet(parsed, CURLUPART_SCHEME, &scheme, 0);
        std::string lower = rc == CURLUE_OK && scheme ? scheme : "";
        // The scheme text was allocated by curl, so curl has to free it; the copy in `lower` lives
        // on.
        Curl().freeMemory(scheme);
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower != "http" && lower != "https")
            problem = "Unsupported URL scheme '" + lower + "': only http and https are allowed";
    }
    Curl().urlCleanup(parsed);
    return problem;
}

}  // namespace

bool WebRequest::SetUserAgent(std::string agent) {
    if (internal::HoldsLineBreak(agent)) return false;
    std::lock_guard lock(UserAgentMutex());
    UserAgentText() = agent.empty() ? ENGINE_USER_AGENT : std::move(agent);
    return true;
}

std::string WebRequest::UserAgent() {
    std::lock_guard lock(UserAgentMutex());
    return UserAgentText();
}

// A second call, or one after Abort(), does nothing. A missing libcurl or a thread that cannot
// start throws inside the try block and becomes a finished transfer, not an exception for the
// caller.
void WebRequest::Send() {
    if (_sent || _transfer->IsDone()) return;
    _sent = true;
    try {
        Curl();
        auto problem = CheckUrl(_transfer->settings.url);
        if (!problem) problem = internal::CheckRequestHeaders(_transfer->settings.headers);
        if (problem) {
            _transfer->Finish(internal::RefusedOutcome(std::move(*problem)));
            return;
        }
        _worker = internal::WebRequestWorker::Acquire();
        _worker->Start(_transfer);
    } catch (const std::exception& e) {
        _transfer->Finish(internal::RefusedOutcome(std::string("The request could not be started: ") + e.what()));
    }
}

void WebRequest::Abort() {
    if (_transfer->IsDone()) return;
    internal::WebRequestOutcome aborted;
    aborted.result = WebRequestResult::ConnectionError;
    aborted.error = "Request aborted";
    // Finishing comes before the cancel, so the owner sees the abort at once and a late result
    // from the worker is dropped.
    _transfer->Finish(std::move(aborted));
    if (_worker) _worker->Cancel(_transfer);
}

}  // namespace engine
