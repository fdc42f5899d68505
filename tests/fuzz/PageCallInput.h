#pragma once
// A page call as fuzz input: "<object name>\n<operation>\n<argument>", the argument left out
// when there is no second line break (so "no argument" and an empty text are both reachable).
#include <string_view>

#include "engine/platform/PageCall.h"

namespace fuzz {

inline engine::PageCall PageCallFrom(std::string_view text) {
    engine::PageCall call;
    const std::size_t first = text.find('\n');
    call.objectName = std::string(text.substr(0, first));
    if (first == std::string_view::npos) return call;
    const std::string_view rest = text.substr(first + 1);
    const std::size_t second = rest.find('\n');
    call.operation = std::string(rest.substr(0, second));
    if (second != std::string_view::npos) call.argument = std::string(rest.substr(second + 1));
    return call;
}

}  // namespace fuzz
