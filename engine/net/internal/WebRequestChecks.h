#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/net/internal/WebTransfer.h"

namespace engine::internal {

// What every backend refuses before a request leaves: header names that are not HTTP tokens and
// values (headers or the user agent) that could start a line of their own.
std::optional<std::string> CheckRequestHeaders(const std::map<std::string, std::string>& headers);
bool HoldsLineBreak(const std::string& value);

// The outcome of a request that was refused or could not start.
WebRequestOutcome RefusedOutcome(std::string error);

}  // namespace engine::internal
