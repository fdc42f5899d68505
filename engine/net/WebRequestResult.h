#pragma once
// How a web request ended. The names are the ones callers write to their logs.
#include <string_view>

namespace engine {

enum class WebRequestResult {
    InProgress,           // not sent yet, or still running
    Success,              // transfer complete with an HTTP 2xx status
    ConnectionError,      // refused URL, no connection, time-out or abort
    ProtocolError,        // a response arrived but its status is not 2xx, or too many redirects
    DataProcessingError,  // the body could not be kept: over the size limit or not decodable
};

constexpr std::string_view WebRequestResultName(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress: return "InProgress";
        case WebRequestResult::Success: return "Success";
        case WebRequestResult::ConnectionError: return "ConnectionError";
        case WebRequestResult::ProtocolError: return "ProtocolError";
        case WebRequestResult::DataProcessingError: return "DataProcessingError";
    }
    return "Unknown";
}

}  // namespace engine
