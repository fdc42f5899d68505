// The web build's WebRequest: the browser's fetch, with an abort for the time-out, the same
// result kinds and texts as the desktop's curl transfers. The page's origin rules apply (a
// server of another origin must allow it).
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string_view>

#include "engine/net/WebRequest.h"
#include "engine/net/internal/WebRequestChecks.h"
#include "engine/net/internal/WebTransfer.h"

// clang-format off
EM_JS(void, pv_fetch_start, (int id, const char* url, double timeoutSeconds, const char* headerLines, double maxBytes), {
    var headers = {};
    UTF8ToString(headerLines).split("\n").forEach(function(line) {
        var colon = line.indexOf(":");
        if (colon > 0) headers[line.substring(0, colon)] = line.substring(colon + 1);
    });
    var controller = typeof AbortController !== "undefined" ? new AbortController() : null;
    Module.pvFetches = Module.pvFetches || {};
    var entry = Module.pvFetches[id] = {controller: controller, timedOut: false, timer: 0};
    var finish = function(kind, status, statusText, body, error) {
        // The entry marks a request as open, so only the first call for an id gets through. After
        // a time-out, the aborted fetch rejects and calls this again, which ends here.
        if (!Module.pvFetches[id]) return;
        delete Module.pvFetches[id];
        if (entry.timer) clearTimeout(entry.timer);
        var bytes = body ? new Uint8Array(body) : new Uint8Array(0);
        // Asks for at least one byte, because malloc(0) may return null. HEAPU8 is used only after
        // the allocation, which may grow the memory and replace the view.
        var at = _malloc(Math.max(1, bytes.length));
        HEAPU8.set(bytes, at);
        var texts = [statusText || "", error || ""].map(function(t) {
            // One byte more for the closing NUL.
            var size = lengthBytesUTF8(t) + 1;
            var p = _malloc(size);
            stringToUTF8(t, p, size);
            return p;
        });
        // The C++ side copies the body and texts before it returns, so the buffers can be freed
        // straight away, even after an exception.
        try {
            _pavlette_fetch_done(id, kind, status, texts[0], at, bytes.length, texts[1]);
        } finally {
            _free(at);
            texts.forEach(function(p) { _free(p); });
        }
    };
    if (timeoutSeconds > 0) {
        entry.timer = setTimeout(function() {
            // The finish below reports the time-out even where AbortController does not exist and
            // the fetch itself cannot be stopped.
            entry.timedOut = true;
            if (controller) controller.abort();
            finish(1, 0, "", null, "Request timeout");
        }, timeoutSeconds * 1000);
    }
    var target;
    try {
        // Throws on a URL it cannot parse; the finish in the handler then calls back into C++
        // before pv_fetch_start has returned.
        target = new URL(UTF8ToString(url));
    } catch (e) {
        finish(1, 0, "", null, "Malformed URL '" + UTF8ToString(url) + "'");
        return;
    }
    fetch(target.href, {method: "GET", headers: headers, credentials: "omit", redirect: "follow",
                        signal: controller ? controller.signal : undefined})
        .then(function(response) {
            // A missing header counts as 0 and passes; the size of the body that arrived is then
            // compared below.
            var length = Number(response.headers.get("Content-Length") || 0);
            if (length > maxBytes) {
                if (controller) controller.abort();
                finish(3, response.status, response.statusText, null, "The response body is larger than " + maxBytes + " bytes");
                return;
            }
            return response.arrayBuffer().then(function(body) {
                if (body.byteLength > maxBytes) {
                    finish(3, response.status, response.statusText, null, "The response body is larger than " + maxBytes + " bytes");
                } else {
                    // response.ok means a status from 200 to 299. Other statuses still pass their
                    // body on, so an error page stays readable.
                    finish(response.ok ? 0 : 2, response.status, response.statusText, body, "");
                }
            });
        })
        .catch(function(e) {
            finish(1, 0, "", null, entry.timedOut ? "Request timeout" : ("Could not connect: " + e));
        });
});

// The entry is deleted before the abort, so the rejection it causes finds nothing in finish and
// does not call back into C++.
EM_JS(void, pv_fetch_abort, (int id), {
    var entry = Module.pvFetches && Module.pvFetches[id];
    if (!entry) return;
    delete Module.pvFetches[id];
    if (entry.timer) clearTimeout(entry.timer);
    if (entry.controller) entry.controller.abort();
});
// clang-format on

namespace engine {
namespace {

constexpr const char* ENGINE_USER_AGENT = "browser fetch";

std::string& UserAgentText() {
    static std::string agent = ENGINE_USER_AGENT;
    return agent;
}

// Ties the id that the script side knows to its transfer. The pointers are weak, so an entry here
// does not keep a transfer alive.
std::map<int, std::weak_ptr<internal::WebTransfer>>& Running() {
    static std::map<int, std::weak_ptr<internal::WebTransfer>> running;
    return running;
}

// Counts up and does not reuse a number, so a late callback cannot reach another request.
int& NextId() {
    static int id = 1;
    return id;
}

// The browser parses the rest; only the scheme is ours to refuse.
std::optional<std::string> CheckScheme(const std::string& url) {
    std::size_t colon = url.find(':');
    std::string scheme = colon == std::string::npos ? std::string() : url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (colon == std::string::npos || colon == 0) return "Malformed URL '" + url + "'";
    if (scheme != "http" && scheme != "https")
        return "Unsupported URL scheme '" + scheme + "': only http and https are allowed";
    return std::nullopt;
}

}  // namespace
}  // namespace engine

// kind: 0 success, 1 connection error, 2 protocol error, 3 data processing error.
extern "C" EMSCRIPTEN_KEEPALIVE void pavlette_fetch_done(int id, int kind, int status, const char* statusText,
                                                         const std::uint8_t* body, int bodyBytes, const char* error) {
    using namespace engine;
    auto it = Running().find(id);
    if (it == Running().end()) return;
    std::shared_ptr<internal::WebTransfer> transfer = it->second.lock();
    // Erased before anything else, so the entry goes even when the transfer no longer exists.
    Running().erase(it);
    if (!transfer) return;
    internal::WebRequestOutcome outcome;
    outcome.responseCode = status;
    switch (kind) {
        case 0:
            outcome.result = WebRequestResult::Success;
            outcome.body.assign(reinterpret_cast<const char*>(body), static_cast<std::size_t>(bodyBytes));
            break;
        case 2:
            outcome.result = WebRequestResult::ProtocolError;
            outcome.body.assign(reinterpret_cast<const char*>(body), static_cast<std::size_t>(bodyBytes));
            // Builds a line like the status line curl reports. fetch does not expose the protocol
            // version, so the prefix is fixed; with an empty status text, 404 gives "HTTP/1.1
            // 404".
            outcome.error = "HTTP/1.1 " + std::to_string(status) + (*statusText ? std::string(" ") + statusText : "");
            break;
        case 3:
            outcome.result = WebRequestResult::DataProcessingError;
            outcome.error = error;
            break;
        default:
            outcome.result = WebRequestResult::ConnectionError;
            outcome.error = error;
            break;
    }
    transfer->SetProgress(1.0);
    // Has no effect when an abort was published first.
    transfer->Finish(std::move(outcome));
}

namespace engine {

// Kept for those who read it; the browser sends its own User-Agent and a page cannot change it.
bool WebRequest::SetUserAgent(std::string agent) {
    // A refused text leaves the earlier one in place; an empty one restores the default.
    if (internal::HoldsLineBreak(agent)) return false;
    UserAgentText() = agent.empty() ? std::string(ENGINE_USER_AGENT) : std::move(agent);
    return true;
}

std::string WebRequest::UserAgent() {
    return UserAgentText();
}

void WebRequest::Send() {
    // A request is sent at most once, and one aborted before sending stays aborted.
    if (_sent || _transfer->IsDone()) return;
    _sent = true;
    const internal::WebRequestSettings& s = _transfer->settings;
    auto problem = CheckScheme(s.url);
    if (!problem) problem = internal::CheckRequestHeaders(s.headers);
    if (problem) {
        // A refusal is reported through the outcome like any other failure, so callers have one
        // place to look.
        _transfer->Finish(internal::RefusedOutcome(std::move(*problem)));
        return;
    }
    std::string headerLines;
    // Line breaks and the first colon can serve as separators because the check above refused them
    // in values and names respectively.
    for (const auto& [name, value] : s.headers) headerLines += name + ":" + value + "\n";
    int id = NextId()++;
    // Registered before the start, since a malformed URL finishes inside that call and must find
    // its entry.
    Running()[id] = _transfer;
    pv_fetch_start(id, s.url.c_str(), s.timeoutSeconds, headerLines.c_str(), static_cast<double>(s.maxBodyBytes));
}

void WebRequest::Abort() {
    if (_transfer->IsDone()) return;
    internal::WebRequestOutcome aborted;
    aborted.result = WebRequestResult::ConnectionError;
    aborted.error = "Request aborted";
    // Published before the fetch is stopped, so "Request aborted" is the outcome that stays.
    _transfer->Finish(std::move(aborted));
    for (auto it = Running().begin(); it != Running().end(); ++it) {
        if (it->second.lock() != _transfer) continue;
        pv_fetch_abort(it->first);
        // Erasing invalidates the iterator, so the loop must end here. A request that was not sent
        // has no entry and needs no more than the outcome.
        Running().erase(it);
        break;
    }
}

}  // namespace engine
