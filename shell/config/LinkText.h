#pragma once
// A short text assembled at compile time from settings, so that link constants built from them
// stay constexpr and need no start-up initialisation (and no initialisation order).
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace shell {

class LinkText {
public:
    // Ample for a store address; exceeding it fails the compilation of the constant.
    static constexpr std::size_t CAPACITY = 256;

    constexpr LinkText() = default;
    constexpr explicit LinkText(std::string_view text) { Push(text, {}); }

    constexpr LinkText Append(std::string_view text) const {
        LinkText out = *this;
        out.Push(text, {});
        return out;
    }
    // Appends `text` with every space written as `spaceAs` ("%20", "+").
    constexpr LinkText AppendSpacesAs(std::string_view text, std::string_view spaceAs) const {
        LinkText out = *this;
        out.Push(text, spaceAs);
        return out;
    }

    constexpr std::string_view View() const { return {_chars.data(), _size}; }

private:
    constexpr void Push(std::string_view text, std::string_view spaceAs) {
        for (char c : text) {
            if (c == ' ' && !spaceAs.empty()) {
                for (char s : spaceAs) PushChar(s);
            } else {
                PushChar(c);
            }
        }
    }
    constexpr void PushChar(char c) {
        if (_size >= CAPACITY) throw std::length_error("LinkText: text longer than CAPACITY");
        _chars[_size++] = c;
    }

    std::array<char, CAPACITY> _chars{};
    std::size_t _size = 0;
};

}  // namespace shell
