/*
 * Checks how text is wrapped in a colour tag and when the editor log writes. Colour cases compare
 * the full string; log cases read captured lines, whose expected content depends on the build
 * define.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "shell/runtime/StringXts.h"

using engine::Color;
using shell::StringXts;

namespace {

TEST(StringXtsTest, ColorWrapsTheTextInARichTextTagWithTheRgbInUpperCaseHex) {
    struct Case {
        const char* text;
        Color color;
        const char* expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Channels are scaled by 255: 0.2, 0.4 and 0.6 give 51, 102 and 153, which is 336699 in hex.
    // Values outside 0..1 are clamped, NaN counts as 0, and empty text still gets its tags.
    const Case cases[] = {
        {"red", {1, 0, 0}, "<color=#FF0000>red</color>"},
        {"mix", {0.2f, 0.4f, 0.6f, 0.1f}, "<color=#336699>mix</color>"},  // alpha is left out
        {"grey", {0.5f, 0.5f, 0.5f}, "<color=#808080>grey</color>"},      // 127.5 goes to 128
        // 2.5 goes to the even 2, 3.5 to 4.
        {"halves", {2.5f / 255, 3.5f / 255, 0}, "<color=#020400>halves</color>"},
        {"hex letters", {171.f / 255, 205.f / 255, 239.f / 255}, "<color=#ABCDEF>hex letters</color>"},
        {"clamped", {-1, 2, 1.0001f}, "<color=#00FFFF>clamped</color>"},
        {"nan", {nan, 0, 1}, "<color=#0000FF>nan</color>"},
        {"", {0, 0, 0}, "<color=#000000></color>"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringXts::Color(c.text, c.color), c.expected) << c.text;
}

TEST(StringXtsTest, LogEditorWritesTraceLinesOnlyInDevelopmentBuilds) {
    engine::LogCapture log;
    StringXts::LogEditor("plain");
    StringXts::LogEditor("tinted", Color(0, 1, 0));
#ifndef PAVLETTE_RELEASE
    EXPECT_EQ(log.Texts(engine::LogLevel::Trace),
              (std::vector<std::string>{"plain", "<color=#00FF00>tinted</color>"}));
#else
    // A release build must write nothing at any level, not merely no trace line.
    EXPECT_TRUE(log.Lines().empty());
#endif
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 0);
}

}  // namespace
