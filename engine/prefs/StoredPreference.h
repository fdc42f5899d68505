#pragma once
// One preference as the web build keeps it in the page's storage, which holds texts only:
// "i:" + a decimal 32-bit integer, or "s:" + the text. The page's storage is outside input (the
// player or another script of the page may change it), so anything else reads as nothing.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct StoredPreference {
    bool isInt = false;
    int number = 0;
    std::string text;

    static std::string Encode(int number);
    static std::string Encode(std::string_view text);
    static std::optional<StoredPreference> Decode(std::string_view stored);
};

}  // namespace engine
