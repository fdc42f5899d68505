#pragma once
// HTTP(S) GET with a time-out and a buffered response, run on a background thread: the owner
// calls Send() once, then checks IsDone() once a frame and reads the outcome when it is true.
//
// Only http and https are reached, with TLS certificates verified and at most five redirects.
// A request is used from one thread (the one that polls it).
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "engine/net/WebRequestResult.h"

namespace engine {

namespace internal {
class WebTransfer;
class WebRequestWorker;
}  // namespace internal

class WebRequest {
    struct Token {};

public:
    static constexpr std::size_t DEFAULT_MAX_BODY_BYTES = std::size_t{64} << 20;

    // timeoutSeconds: real seconds for the whole transfer, redirects included; 0 or less: none.
    // headers: sent as given; a name must be an HTTP token and a value must not break the line,
    // or Send refuses the request.
    static std::shared_ptr<WebRequest> Get(std::string url, double timeoutSeconds,
                                           std::map<std::string, std::string> headers = {});

    // The User-Agent of requests created from now on that set none of their own, from any thread.
    // The application gives its own at start-up; empty restores the engine's "libcurl/<version>".
    // A text with a line break or NUL would split the request: it is refused (false), nothing changes.
    static bool SetUserAgent(std::string agent);
    static std::string UserAgent();

    WebRequest(Token, std::string url, double timeoutSeconds, std::map<std::string, std::string> headers);
    // A request still running is cancelled; this never waits for the network.
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Decoded body size above which the request ends in DataProcessingError. Before Send only.
    void SetMaxBodyBytes(std::size_t bytes);

    // Starts the transfer; returns at once. A refused URL or header ends the request here, with
    // ConnectionError. Later calls do nothing.
    void Send();
    // Ends the request at once as a ConnectionError "Request aborted", unless it already ended.
    void Abort();

    bool IsDone() const;
    // InProgress until done.
    WebRequestResult Result() const;
    // HTTP status of the last response; 0 until done or when no response arrived.
    long ResponseCode() const;
    // The body, for Success and ProtocolError; empty otherwise. Valid while the request lives.
    const std::string& Text() const;
    std::span<const std::uint8_t> Bytes() const;
    // Empty on Success; the status line (e.g. "HTTP/1.1 404 Not Found") on a ProtocolError;
    // "Request timeout", "Request aborted" or curl's message otherwise.
    const std::string& Error() const;
    // 0..1 of the body received when its length is known; 1 once done.
    double Progress() const;

    const std::string& Url() const;

private:
    std::shared_ptr<internal::WebTransfer> _transfer;
    std::shared_ptr<internal::WebRequestWorker> _worker;  // while sent; keeps the worker thread alive
    bool _sent = false;
};

}  // namespace engine
