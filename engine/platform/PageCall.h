#pragma once
// A call of the hosting web page into the game, as the page made it: the scene object it names,
// the operation, and the text argument when it gave one. "No argument" and an empty text are two
// different calls; what an operation makes of either is its own affair.
#include <optional>
#include <string>

namespace engine {

struct PageCall {
    std::string objectName;
    std::string operation;
    std::optional<std::string> argument = std::nullopt;

    // "<object name>.<operation>", as warnings name the call.
    std::string Name() const { return objectName + "." + operation; }
    bool operator==(const PageCall&) const = default;
};

}  // namespace engine
