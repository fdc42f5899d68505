/*
 * Checks a request on the caller's thread and passes it to a worker, then answers the polling
 * methods from the transfer that both sides hold. Send acts once: a bad URL, a bad header or a
 * failure to start finishes the transfer on the spot, so callers see these in the same way as a
 * network error. The result getters look at IsDone first and give neutral values until then. The
 * user agent is shared between requests and guarded by a mutex.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <mutex>
#include <optional>
#include <string_view>

#include "engine/net/internal/WebRequestWorker.h"
#include "engine/net/internal/WebTransfer.h"

namespace engine {
namespace {

const std::string EMPTY;
constexpr const char* ENGINE_USER_AGENT = "libcurl/" LIBCURL_VERSION;

std::mutex& UserAgentMutex() {
    static std::mutex mutex;
    return mutex;
}
// Callers must hold UserAgentMutex while they use the reference.
std::string& UserAgentText() {
    static std::string agent = ENGINE_USER_AGENT;
    return agent;
}

// RFC 9110 token characters.
bool IsTokenChar(unsigned char c) {
    return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

std::optional<std::string> CheckHeaders(const std::map<std::string, std::string>& headers) {
    for (const auto& [name, value] : headers) {
        bool nameOk = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return IsTokenChar(static_cast<unsigned char>(c));
        });
        // The explicit length 3 keeps the NUL in the set; read as a plain C string, the literal
        // would end after two characters.
        bool valueOk = value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
        if (!nameOk || !valueOk)
            return "Invalid request header '" + name + "': a name must be an HTTP token and a value must not hold line breaks";
    }
    return std::nullopt;
}

std::optional<std::string> CheckUrl(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return std::string("Out of memory while reading the URL");
    // Any scheme parses here, so that an unwanted one gets our message rather than curl's.
    CURLUcode rc = curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
    std::optional<std::string> problem;
    if (rc != CURLUE_OK) {
        problem = "Malformed URL '" + url + "': " + curl_url_strerror(rc);
    } else {
        char* scheme = nullptr;
        rc = curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
        std::string lower = rc == CURLUE_OK && scheme ? scheme : "";
        curl_free(scheme);
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower != "http" && lower != "https")
            problem = "Unsupported URL scheme '" + lower + "': only http and https are allowed";
    }
    curl_url_cleanup(parsed);
    return problem;
}

internal::WebRequestOutcome Refused(std::string error) {
    internal::WebRequestOutcome outcome;
    outcome.result = WebRequestResult::ConnectionError;
    outcome.error = std::move(error);
    return outcome;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, double timeoutSeconds,
                                            std::map<std::string, std::string> headers) {
    // make_shared can only use a public constructor, hence the Token argument, whose type is
    // private to the class.
    return std::make_shared<WebRequest>(Token{}, std::move(url), timeoutSeconds, std::move(headers));
}

bool WebRequest::SetUserAgent(std::string agent) {
    if (agent.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) return false;
    std::lock_guard lock(UserAgentMutex());
    UserAgentText() = agent.empty() ? ENGINE_USER_AGENT : std::move(agent);
    return true;
}

std::string WebRequest::UserAgent() {
    std::lock_guard lock(UserAgentMutex());
    // Returns a copy made under the lock, because another thread may replace the text right after.
    return UserAgentText();
}

WebRequest::WebRequest(Token, std::string url, double timeoutSeconds, std::map<std::string, std::string> headers) {
    internal::WebRequestSettings settings;
    settings.url = std::move(url);
    settings.timeoutSeconds = timeoutSeconds;
    settings.headers = std::move(headers);
    // Copied now, so a later SetUserAgent does not touch this request.
    settings.userAgent = UserAgent();
    settings.maxBodyBytes = DEFAULT_MAX_BODY_BYTES;
    _transfer = std::make_shared<internal::WebTransfer>(std::move(settings));
}

WebRequest::~WebRequest() { Abort(); }

void WebRequest::SetMaxBodyBytes(std::size_t bytes) {
    // Ignored once sent, when the worker may already be using the settings.
    if (!_sent) _transfer->settings.maxBodyBytes = bytes;
}

void WebRequest::Send() {
    // IsDone is true here when Abort came before Send; the transfer then stays ended and no worker
    // is taken.
    if (_sent || _transfer->IsDone()) return;
    _sent = true;
    try {
        // Comes before CheckUrl, which already calls into curl.
        internal::WebRequestWorker::InitCurlOnce();
        auto problem = CheckUrl(_transfer->settings.url);
        if (!problem) problem = CheckHeaders(_transfer->settings.headers);
        if (problem) {
            _transfer->Finish(Refused(std::move(*problem)));
            return;
        }
        _worker = internal::WebRequestWorker::Acquire();
        _worker->Start(_transfer);
    } catch (const std::exception& e) {
        // Without this outcome the owner would keep polling a transfer that never ends.
        _transfer->Finish(Refused(std::string("The request could not be started: ") + e.what()));
    }
}

void WebRequest::Abort() {
    if (_transfer->IsDone()) return;
    internal::WebRequestOutcome aborted;
    aborted.result = WebRequestResult::ConnectionError;
    aborted.error = "Request aborted";
    // Finished before the worker is told, so the owner need not wait for it. _worker is null when
    // Send never got as far as acquiring one.
    _transfer->Finish(std::move(aborted));
    if (_worker) _worker->Cancel(_transfer);
}

bool WebRequest::IsDone() const { return _transfer->IsDone(); }

WebRequestResult WebRequest::Result() const {
    return _transfer->IsDone() ? _transfer->Outcome().result : WebRequestResult::InProgress;
}

long WebRequest::ResponseCode() const { return _transfer->IsDone() ? _transfer->Outcome().responseCode : 0; }

// Returns a reference, so the unfinished case needs EMPTY, which outlives the call.
const std::string& WebRequest::Text() const { return _transfer->IsDone() ? _transfer->Outcome().body : EMPTY; }

// A view into the string behind Text(), not a copy. One taken before the end stays empty, so fetch
// it again once IsDone is true.
std::span<const std::uint8_t> WebRequest::Bytes() const {
    const std::string& text = Text();
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

const std::string& WebRequest::Error() const { return _transfer->IsDone() ? _transfer->Outcome().error : EMPTY; }

double WebRequest::Progress() const { return _transfer->IsDone() ? 1.0 : _transfer->Progress(); }

const std::string& WebRequest::Url() const { return _transfer->settings.url; }

}  // namespace engine
