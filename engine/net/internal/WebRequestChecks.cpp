/*
 * Checks header names and values before a backend joins them into request lines, and builds the
 * outcome of a request that is refused.
 */
#include "engine/net/internal/WebRequestChecks.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine::internal {
namespace {

// RFC 9110 token characters.
bool IsTokenChar(unsigned char c) {
    return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

bool HoldsLineBreak(const std::string& value) {
    // The explicit length 3 keeps the NUL in the set; without it the view would end after "\r\n".
    return value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
}

std::optional<std::string> CheckRequestHeaders(const std::map<std::string, std::string>& headers) {
    for (const auto& [name, value] : headers) {
        // all_of is true for an empty range, so an empty name needs its own test.
        bool nameOk = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return IsTokenChar(static_cast<unsigned char>(c));
        });
        // "X-Id" passes, while "X Id" and "X:Id" fail on the space and the colon.
        if (!nameOk || HoldsLineBreak(value))
            return "Invalid request header '" + name + "': a name must be an HTTP token and a value must not hold line breaks";
    }
    return std::nullopt;
}

WebRequestOutcome RefusedOutcome(std::string error) {
    WebRequestOutcome outcome;
    outcome.result = WebRequestResult::ConnectionError;
    outcome.error = std::move(error);
    return outcome;
}

}  // namespace engine::internal
