/*
 * Runs web requests on one thread that owns a curl multi handle. Other threads only queue commands
 * and wake it; Run() turns each start command into an Active, lets curl drive its callbacks, and
 * publishes the result through WebTransfer::Finish. Requests share the worker by shared_ptr while
 * the registry holds only a weak one, so the last request to let go stops and joins the thread.
 * Easy handles are touched on the worker thread alone, and each must leave the multi handle before
 * it is cleaned up.
 */
#include "engine/net/internal/WebRequestWorker.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <unordered_map>

namespace engine::internal {
namespace {

// A long, because curl_easy_setopt is variadic and reads this option as a long.
constexpr long MAX_REDIRECTS = 5;
// Longest sleep between two looks at the transfers; a command wakes the worker sooner.
constexpr int POLL_MILLISECONDS = 1000;
constexpr const char* ALLOWED_PROTOCOLS = "http,https";

// Rounds up so that a tiny limit does not turn into "no limit": 0.0004 s gives 1 ms, not 0, and
// 2.5 s gives 2500. An infinite value is capped before the cast, which would be undefined for it.
long TimeoutMilliseconds(double seconds) {
    if (!(seconds > 0.0)) return 0;  // curl's "no limit"; NaN lands here too
    double ms = std::ceil(seconds * 1000.0);
    constexpr double maxMs = 1e12;  // about 31 years, safely inside a long
    return static_cast<long>(std::min(ms, maxMs));
}

WebRequestOutcome Aborted() {
    WebRequestOutcome outcome;
    outcome.result = WebRequestResult::ConnectionError;
    outcome.error = "Request aborted";
    return outcome;
}

// Drops the line ending and trailing blanks, so "HTTP/1.1 404 Not Found\r\n" can serve as an error
// text. The result is a view into curl's buffer and has to be copied before the callback returns.
std::string_view TrimLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
    return line;
}

}  // namespace

// The worker-only half of a transfer: curl's handle and the buffers its callbacks fill.
struct WebRequestWorker::Active {
    // Keeps the WebTransfer alive while curl works on it, which also keeps the raw pointer used as
    // the map key in Run() valid.
    std::shared_ptr<WebTransfer> shared;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string statusLine;  // of the last response, e.g. "HTTP/1.1 404 Not Found"
    bool bodyTooLarge = false;
    bool outOfMemory = false;
    // curl writes here for as long as the easy handle exists, so the buffer lives next to the
    // handle and the object cannot be copied.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Active() = default;
    Active(const Active&) = delete;
    Active& operator=(const Active&) = delete;
    ~Active() {
        // The easy handle goes first, because it still points to the header list and to this
        // object's buffers.
        if (easy) Curl().easyCleanup(easy);
        Curl().slistFreeAll(headers);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Active*>(user);
        size_t bytes = size * count;
        std::size_t limit = self->shared->settings.maxBodyBytes;
        // The stored body never exceeds the limit, so the subtraction cannot wrap. With a limit of
        // 100 and 90 bytes kept, a chunk of 10 fits and one of 11 stops the transfer.
        if (bytes > limit - self->body.size()) {
            self->bodyTooLarge = true;
            return 0;  // anything but `bytes` stops the transfer
        }
        // The exception is caught here because it must not travel through curl's C code; the flag
        // tells Outcome() why the write failed.
        try {
            // Reserves once, at the first chunk, and only for a declared length within the limit,
            // so a server cannot make us allocate more by its claim. The length is just a hint: a
            // compressed body grows past it when decoded.
            if (self->body.empty()) {
                curl_off_t length = -1;
                if (Curl().easyGetinfo(self->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
                    length > 0 && static_cast<std::size_t>(length) <= limit)
                    self->body.reserve(static_cast<std::size_t>(length));
            }
            self->body.append(data, bytes);
        } catch (const std::bad_alloc&) {
            self->outOfMemory = true;
            return 0;
        }
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Active*>(user);
        size_t bytes = size * count;
        std::string_view line(data, bytes);
        // Each response of a redirect chain starts with its status line; the last one counts.
        if (line.starts_with("HTTP/")) {
            try {
                self->statusLine = TrimLine(line);
            } catch (const std::bad_alloc&) {
                // Losing the status text is no reason to fail the transfer; Outcome() then falls
                // back to the number, as in "HTTP status 404".
                self->statusLine.clear();
            }
        }
        return bytes;
    }

    static int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t, curl_off_t) {
        auto* self = static_cast<Active*>(user);
        // The owner aborted: stop now rather than at the next command.
        if (self->shared->IsDone()) return 1;
        // The total is 0 while the length is unknown, and progress then stays as it was. With 512
        // of 2048 bytes it becomes 0.25.
        if (downloadTotal > 0)
            self->shared->SetProgress(
                std::min(1.0, static_cast<double>(downloadNow) / static_cast<double>(downloadTotal)));
        return 0;
    }

    // Returns the first setting curl refused, or CURLE_OK.
    CURLcode Configure() {
        const WebRequestSettings& settings = shared->settings;
        for (const auto& [name, value] : settings.headers) {
            // "Name;" is curl's way to send a header with an empty value.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            curl_slist* grown = Curl().slistAppend(headers, line.c_str());
            // On failure curl leaves the old list untouched; `headers` still points to it and the
            // destructor frees it.
            if (!grown) return CURLE_OUT_OF_MEMORY;
            headers = grown;
        }
        // curl takes a signed 64-bit size, so a larger limit is clamped instead of turning
        // negative.
        auto maxBody = static_cast<curl_off_t>(
            std::min<std::size_t>(settings.maxBodyBytes, static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max())));
        CURLcode rc = CURLE_OK;
        // Keeps the first error: later calls still run, but their codes cannot hide it.
        auto set = [&](CURLcode code) {
            if (rc == CURLE_OK) rc = code;
        };
        set(Curl().easySetopt(easy, CURLOPT_PRIVATE, this));
        set(Curl().easySetopt(easy, CURLOPT_ERRORBUFFER, errorBuffer));
        set(Curl().easySetopt(easy, CURLOPT_URL, settings.url.c_str()));
        set(Curl().easySetopt(easy, CURLOPT_HTTPGET, 1L));
        set(Curl().easySetopt(easy, CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS));
        set(Curl().easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocols(settings.url)));
        set(Curl().easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L));
        set(Curl().easySetopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS));
        set(Curl().easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L));
        set(Curl().easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L));
        set(Curl().easySetopt(easy, CURLOPT_TIMEOUT_MS, TimeoutMilliseconds(settings.timeoutSeconds)));
        // Signals cannot serve time-outs on a thread of a process that has other threads.
        set(Curl().easySetopt(easy, CURLOPT_NOSIGNAL, 1L));
        // Every encoding this curl can decode; a body that fails to decode is a data error.
        set(Curl().easySetopt(easy, CURLOPT_ACCEPT_ENCODING, ""));
        set(Curl().easySetopt(easy, CURLOPT_USERAGENT, settings.userAgent.c_str()));
        if (headers) set(Curl().easySetopt(easy, CURLOPT_HTTPHEADER, headers));
        // A declared length over the limit fails before any of the body arrives; 0 would mean none.
        if (maxBody > 0) set(Curl().easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, maxBody));
        set(Curl().easySetopt(easy, CURLOPT_WRITEFUNCTION, &Active::OnBody));
        set(Curl().easySetopt(easy, CURLOPT_WRITEDATA, this));
        set(Curl().easySetopt(easy, CURLOPT_HEADERFUNCTION, &Active::OnHeader));
        set(Curl().easySetopt(easy, CURLOPT_HEADERDATA, this));
        set(Curl().easySetopt(easy, CURLOPT_NOPROGRESS, 0L));
        set(Curl().easySetopt(easy, CURLOPT_XFERINFOFUNCTION, &Active::OnProgress));
        set(Curl().easySetopt(easy, CURLOPT_XFERINFODATA, this));
#if LIBCURL_VERSION_NUM >= 0x075700
        // Cancelling during a name look-up must not wait for the resolver thread.
        set(Curl().easySetopt(easy, CURLOPT_QUICK_EXIT, 1L));
#endif
        return rc;
    }

    // Translates curl's result into ours and moves the body out, so it is good for one call per
    // transfer. A response code may be set even on failure, for example 200 with a body that was
    // too large.
    WebRequestOutcome Outcome(CURLcode code) {
        WebRequestOutcome outcome;
        Curl().easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &outcome.responseCode);
        // The error buffer holds the detailed message when curl wrote one; otherwise the generic
        // text for the code is used.
        std::string curlMessage = errorBuffer[0] ? errorBuffer : Curl().easyStrerror(code);
        std::size_t limit = shared->settings.maxBodyBytes;
        // For curl a 404 is a completed transfer, so the HTTP status is judged here: 200 to 299 is
        // success. A 304 counts as a protocol error.
        if (code == CURLE_OK) {
            bool success = outcome.responseCode >= 200 && outcome.responseCode < 300;
            outcome.result = success ? WebRequestResult::Success : WebRequestResult::ProtocolError;
            if (!success)
                outcome.error =
                    statusLine.empty() ? "HTTP status " + std::to_string(outcome.responseCode) : statusLine;
            // An error page is still readable, as callers may want to log it.
            outcome.body = std::move(body);
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            outcome.result = WebRequestResult::ConnectionError;
            outcome.error = "Request timeout";
        } else if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && bodyTooLarge)) {
            // The limit can be hit in two ways: curl enforces it itself, or OnBody refuses a
            // chunk. A write error alone does not tell the cause, hence the flag.
            outcome.result = WebRequestResult::DataProcessingError;
            outcome.error = "Response body is larger than the limit of " + std::to_string(limit) + " bytes";
        } else if (code == CURLE_WRITE_ERROR && outOfMemory) {
            outcome.result = WebRequestResult::DataProcessingError;
            outcome.error = "Out of memory while keeping the response body";
        } else if (code == CURLE_BAD_CONTENT_ENCODING) {
            outcome.result = WebRequestResult::DataProcessingError;
            outcome.error = curlMessage;
        } else if (code == CURLE_TOO_MANY_REDIRECTS) {
            outcome.result = WebRequestResult::ProtocolError;
            outcome.error = curlMessage;
        } else if (code == CURLE_ABORTED_BY_CALLBACK) {
            // Replaces the whole outcome, including a response code that was already read.
            outcome = Aborted();
        } else {
            outcome.result = WebRequestResult::ConnectionError;
            outcome.error = curlMessage;
        }
        return outcome;
    }
};

namespace {

// Leaked on purpose: it must outlive every static that may still hold a request at exit.
struct Registry {
    std::mutex mutex;
    std::weak_ptr<WebRequestWorker> worker;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

}  // namespace

// Turns a failed load into an exception, so code past this call can use the function table without
// checking its pointers.
const CurlLibrary& WebRequestWorker::Curl() {
    const CurlLibrary& curl = CurlLibrary::Process();
    if (!curl.Loaded()) throw std::runtime_error(curl.Error());
    return curl;
}

std::shared_ptr<WebRequestWorker> WebRequestWorker::Acquire() {
    Curl();
    Registry& registry = TheRegistry();
    // Held while the worker is made, so two first requests cannot each start one. If the previous
    // worker is just being destroyed, its weak pointer no longer locks and a new worker is made
    // beside it.
    std::lock_guard lock(registry.mutex);
    auto worker = registry.worker.lock();
    if (!worker) {
        worker = std::make_shared<WebRequestWorker>();
        registry.worker = worker;
    }
    return worker;
}

// The multi handle must exist before the thread starts, because Run() uses it at once.
WebRequestWorker::WebRequestWorker() {
    _multi = Curl().multiInit();
    if (!_multi) throw std::runtime_error("curl could not make a multi handle");
    try {
        _thread = std::thread([this] { Run(); });
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the multi handle is
        // released by hand.
        Curl().multiCleanup(_multi);
        throw;
    }
}

// The order matters: set the flag, wake the thread so it need not sleep out its poll, join it, and
// only then free the multi handle it was using.
WebRequestWorker::~WebRequestWorker() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    Curl().multiWakeup(_multi);
    _thread.join();
    Curl().multiCleanup(_multi);
}

void WebRequestWorker::Start(std::shared_ptr<WebTransfer> transfer) { Post({true, std::move(transfer)}); }

void WebRequestWorker::Cancel(std::shared_ptr<WebTransfer> transfer) { Post({false, std::move(transfer)}); }

void WebRequestWorker::Post(Command command) {
    {
        std::lock_guard lock(_mutex);
        _commands.push_back(std::move(command));
    }
    // Waking is the one multi call curl allows from another thread. A wake-up sent while the
    // worker is not polling makes its next poll return at once, so a command queued just after the
    // swap in Run() does not wait.
    Curl().multiWakeup(_multi);
}

void WebRequestWorker::Run() {
    std::unordered_map<WebTransfer*, std::unique_ptr<Active>> active;
    // Takes a transfer out of curl before destroying it. An unknown key is normal: a cancel may
    // arrive after the transfer has ended, or for a start that was skipped.
    auto end = [&](WebTransfer* key) {
        auto it = active.find(key);
        if (it == active.end()) return;
        Curl().multiRemoveHandle(_multi, it->second->easy);
        active.erase(it);
    };

    for (;;) {
        std::vector<Command> commands;
        bool stopping = false;
        {
            // Takes the whole batch in one swap, so the lock is not held during curl's work and
            // Start() and Cancel() do not wait for it.
            std::lock_guard lock(_mutex);
            commands.swap(_commands);
            stopping = _stopping;
        }
        for (Command& command : commands) {
            WebTransfer* key = command.transfer.get();
            if (!command.start) {
                end(key);
                continue;
            }
            if (stopping) {
                command.transfer->Finish(Aborted());
                continue;
            }
            // Skips a request that was aborted while its start was still queued, and a second
            // start of one that is already running.
            if (command.transfer->IsDone() || active.count(key)) continue;
            // Stands as the error when no easy handle can be made, since nothing else sets it
            // then.
            CURLcode rc = CURLE_OUT_OF_MEMORY;
            CURLMcode mrc = CURLM_OK;
            try {
                auto transfer = std::make_unique<Active>();
                transfer->shared = command.transfer;
                transfer->easy = Curl().easyInit();
                if (transfer->easy) rc = transfer->Configure();
                if (rc == CURLE_OK) {
                    // Stored in the map before curl gets the handle: if the insertion threw
                    // afterwards, the multi handle would keep a destroyed easy handle.
                    active.emplace(key, std::move(transfer));
                    mrc = Curl().multiAddHandle(_multi, active[key]->easy);
                    // A plain erase is enough, as the handle never joined the multi handle.
                    if (mrc != CURLM_OK) active.erase(key);
                }
            } catch (const std::bad_alloc&) {
                rc = CURLE_OUT_OF_MEMORY;
            }
            if (rc != CURLE_OK || mrc != CURLM_OK) {
                WebRequestOutcome outcome;
                outcome.result = WebRequestResult::ConnectionError;
                outcome.error = rc != CURLE_OK ? Curl().easyStrerror(rc) : Curl().multiStrerror(mrc);
                command.transfer->Finish(std::move(outcome));
            }
        }
        if (stopping) break;

        int running = 0;
        // The callbacks of all transfers run inside this call, on this thread, so the Active
        // fields need no lock.
        Curl().multiPerform(_multi, &running);
        int queued = 0;
        while (CURLMsg* message = Curl().multiInfoRead(_multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            char* privateData = nullptr;
            // Gives back the Active pointer that Configure() stored with CURLOPT_PRIVATE; curl
            // hands it out as a char pointer.
            Curl().easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
            auto* transfer = reinterpret_cast<Active*>(privateData);
            if (!transfer) continue;
            CURLcode code = message->data.result;  // read before the handle is removed
            // Building the outcome copies strings and can run out of memory. Without the short
            // outcome below, the owner would wait for an end that never comes.
            try {
                transfer->shared->Finish(transfer->Outcome(code));
            } catch (const std::bad_alloc&) {
                WebRequestOutcome outcome;
                outcome.result = WebRequestResult::DataProcessingError;
                outcome.error = "Out of memory while keeping the response";
                transfer->shared->Finish(std::move(outcome));
            }
            // Comes last, as it destroys the Active and makes `message` invalid.
            end(transfer->shared.get());
        }
        if (Curl().multiPoll(_multi, nullptr, 0, POLL_MILLISECONDS, nullptr) != CURLM_OK)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));  // never spin on a broken poll
    }

    // Shutting down: transfers still running get an outcome, so no owner polls forever. Each
    // handle leaves curl before clear() destroys it.
    for (auto& [key, transfer] : active) {
        key->Finish(Aborted());
        Curl().multiRemoveHandle(_multi, transfer->easy);
    }
    active.clear();
    // Starts queued after the last swap are ended too; cancels need no answer.
    std::lock_guard lock(_mutex);
    for (Command& command : _commands)
        if (command.start) command.transfer->Finish(Aborted());
    _commands.clear();
}

}  // namespace engine::internal
