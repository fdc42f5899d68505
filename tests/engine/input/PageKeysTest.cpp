/*
 * Checks the table that turns the page's key code strings into engine keys, with codes that must
 * give Key::None.
 */
#include "engine/input/PageKeys.h"

#include <gtest/gtest.h>

using engine::Key;
using engine::KeyFromPageCode;

TEST(PageKeysTest, MapsThePagesKeyCodes) {
    // Several codes may share one key: BrowserBack acts as Escape, and both Enter keys give
    // Return. The prefixes need exactly one valid character after them, so "Key", "KeyAA" and
    // "DigitX" all miss.
    const std::pair<const char*, Key> cases[] = {
        {"KeyA", Key::A},          {"KeyZ", Key::Z},           {"Digit0", Key::Alpha0},
        {"Digit9", Key::Alpha9},   {"Escape", Key::Escape},    {"BrowserBack", Key::Escape},
        {"Space", Key::Space},     {"Enter", Key::Return},     {"NumpadEnter", Key::Return},
        {"Backspace", Key::Backspace}, {"Tab", Key::Tab},      {"ArrowUp", Key::UpArrow},
        {"ArrowDown", Key::DownArrow}, {"ArrowLeft", Key::LeftArrow}, {"ArrowRight", Key::RightArrow},
        // Not ours: other keys, lower case, near misses.
        {"KeyAA", Key::None},      {"Keya", Key::None},        {"Key", Key::None},
        {"Digit", Key::None},      {"DigitX", Key::None},      {"Numpad1", Key::None},
        {"ShiftLeft", Key::None},  {"", Key::None},            {"escape", Key::None},
    };
    for (const auto& [code, key] : cases) EXPECT_EQ(KeyFromPageCode(code), key) << '"' << code << '"';
}
