/*
 * Translates a page's key code to a Key, taking letters and digits by offset and the rest by exact
 * comparison.
 */
#include "engine/input/PageKeys.h"

namespace engine {

Key KeyFromPageCode(std::string_view code) {
    // The length test comes first so that code[3] exists. "KeyC" gives 'C' - 'A' = 2, hence
    // Key::C, which relies on the letters being adjacent in the enum.
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code[5] - '0'));
    if (code == "Escape" || code == "BrowserBack") return Key::Escape;
    if (code == "Space") return Key::Space;
    if (code == "Enter" || code == "NumpadEnter") return Key::Return;
    if (code == "Backspace") return Key::Backspace;
    if (code == "Tab") return Key::Tab;
    if (code == "ArrowUp") return Key::UpArrow;
    if (code == "ArrowDown") return Key::DownArrow;
    if (code == "ArrowLeft") return Key::LeftArrow;
    if (code == "ArrowRight") return Key::RightArrow;
    return Key::None;
}

}  // namespace engine
