// The members of WebRequest that read or set the transfer's state, the same for the curl and the
// browser backends; those files keep only how a request is sent, aborted and labelled.
#include "engine/net/WebRequest.h"

#include "engine/net/internal/WebTransfer.h"

namespace engine {
namespace {

// Text() and Error() return references, so the empty answer needs an object that outlives the
// call.
const std::string EMPTY;

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, double timeoutSeconds,
                                            std::map<std::string, std::string> headers) {
    return std::make_shared<WebRequest>(Token{}, std::move(url), timeoutSeconds, std::move(headers));
}

WebRequest::WebRequest(Token, std::string url, double timeoutSeconds, std::map<std::string, std::string> headers) {
    internal::WebRequestSettings settings;
    settings.url = std::move(url);
    settings.timeoutSeconds = timeoutSeconds;
    settings.headers = std::move(headers);
    // Taken here, so a later SetUserAgent does not change a request that already exists.
    settings.userAgent = UserAgent();
    settings.maxBodyBytes = DEFAULT_MAX_BODY_BYTES;
    _transfer = std::make_shared<internal::WebTransfer>(std::move(settings));
}

// Without this, a transfer whose request is gone would run on to its own end.
WebRequest::~WebRequest() { Abort(); }

void WebRequest::SetMaxBodyBytes(std::size_t bytes) {
    // Ignored after sending: the worker reads the settings without a lock, so they must not change
    // under it.
    if (!_sent) _transfer->settings.maxBodyBytes = bytes;
}

bool WebRequest::IsDone() const { return _transfer->IsDone(); }

WebRequestResult WebRequest::Result() const {
    // IsDone() comes first here and in the getters below: its acquire load pairs with the release
    // store in Finish, which makes the outcome safe to read without a lock.
    return _transfer->IsDone() ? _transfer->Outcome().result : WebRequestResult::InProgress;
}

long WebRequest::ResponseCode() const { return _transfer->IsDone() ? _transfer->Outcome().responseCode : 0; }

const std::string& WebRequest::Text() const { return _transfer->IsDone() ? _transfer->Outcome().body : EMPTY; }

std::span<const std::uint8_t> WebRequest::Bytes() const {
    const std::string& text = Text();
    // A view into the stored body, not a copy: it must not be used after the transfer is gone. It
    // is empty until the request is done.
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

const std::string& WebRequest::Error() const { return _transfer->IsDone() ? _transfer->Outcome().error : EMPTY; }

// A request that failed or was aborted also reports 1.0.
double WebRequest::Progress() const { return _transfer->IsDone() ? 1.0 : _transfer->Progress(); }

const std::string& WebRequest::Url() const { return _transfer->settings.url; }

}  // namespace engine
