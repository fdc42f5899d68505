#include "engine/resources/JsonText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/resources/JsonNumber.h"

using namespace engine;
using nlohmann::json;

namespace {

TEST(JsonTextTest, EveryErrorOfTheTextComesBackWithItsPosition) {
    // The byte counts from one, and for an empty or cut-off text it is one past the end: "[1, 2"
    // has five bytes and fails at 6.
    struct Case {
        std::string text;
        std::size_t byte;
        const char* position;
        const char* reason;  // start of it
    };
    // An overflowing number is reported at its last byte: in the case with -1e999 that is byte 13,
    // and with the line break at byte 6 this makes column 7. In the last case the five bytes
    // before the run already open one level, so the 256th brace of the run, at byte 5 + 256 = 261,
    // is the first one too deep.
    const Case cases[] = {
        {"", 1, "line 1, column 1", "syntax error while parsing value - unexpected end of input"},
        {"x\n{}", 1, "line 1, column 1", "syntax error while parsing value - invalid literal"},
        {"{\n  \"a\": 1,\n}", 13, "line 3, column 1", "syntax error while parsing object key"},
        {"[1, 2", 6, "line 1, column 6", "syntax error while parsing array - unexpected end of input"},
        {"{} trailing", 6, "line 1, column 6", "syntax error while parsing value - invalid literal"},
        {"[1e999]", 6, "line 1, column 6", "number overflow parsing '1e999'"},
        {"{\"a\":\n -1e999}", 13, "line 2, column 7", "number overflow parsing '-1e999'"},
        {"\"\\ud800\"", 8, "line 1, column 8", "syntax error while parsing value - invalid string"},
        {std::string(JsonText::MaxDepth + 1, '['), JsonText::MaxDepth + 1, "line 1, column 257",
         "nested deeper than 256 levels"},
        {"{\"a\":" + std::string(1000, '{'), 6 + JsonText::MaxDepth - 1, "line 1, column 261",
         "nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        JsonError error;
        EXPECT_FALSE(JsonText::Parse(c.text, error).has_value());
        EXPECT_EQ(error.byte, c.byte);
        EXPECT_EQ(error.position, c.position);
        // rfind with position 0 matches only at the start, so the rest of the parser's message may
        // vary.
        EXPECT_EQ(error.reason.rfind(c.reason, 0), 0u) << error.reason;
    }
}

TEST(JsonTextTest, TheTextAnErrorRepeatsIsEscapedAndCut) {
    struct Case {
        std::string name;
        std::string text;
        std::string reason;
    };
    const std::string megabyte(1 << 20, 'x');
    const std::vector<Case> cases = {
        {"an unclosed text of a megabyte", "[\"" + megabyte,
         "syntax error while parsing value - invalid string: missing closing quote; last read: '\"" +
             std::string(199, 'x') + "... (1048577 bytes)'"},
        {"a DEL and broken UTF-8 in a literal", "tru\x7f\xff", "syntax error while parsing value - invalid literal; last read: 'tru\\x7F'"},
        {"an expected token after the quote", "{\"a\" 1}",
         "syntax error while parsing object separator - unexpected number literal; expected ':'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonError error;
        EXPECT_FALSE(JsonText::Parse(c.text, error).has_value());
        EXPECT_EQ(error.reason, c.reason);
    }
}

TEST(JsonTextTest, NestingUpToTheLimitAndBracketsInTextsAreAccepted) {
    // Exactly MaxDepth levels must pass; the test above shows that one more fails.
    const std::size_t depth = JsonText::MaxDepth;
    JsonError error;
    auto deep = JsonText::Parse(std::string(depth, '[') + std::string(depth, ']'), error);
    ASSERT_TRUE(deep.has_value()) << error.reason;
    // Brackets inside texts, escaped quotes included, are not nesting.
    std::string text = "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]";
    auto flat = JsonText::Parse(text, error);
    ASSERT_TRUE(flat.has_value()) << error.reason;
    // 1000 brackets, one unescaped quote and 1000 braces make 2001 characters.
    EXPECT_EQ((*flat)[0].get<std::string>().size(), 2001u);
    auto doc = JsonText::Parse(R"({"a": [1, -2, 3.5, "x", true, null]})", error);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ((*doc)["a"][1].get<int>(), -2);
}

TEST(JsonTextTest, PositionCountsLinesAndColumnsFromOne) {
    struct Case {
        const char* text;
        std::size_t offset;
        const char* position;
    };
    const Case cases[] = {
        {"", 0, "line 1, column 1"},
        {"ab", 1, "line 1, column 2"},
        {"x\n", 0, "line 1, column 1"},  // a line break after the offset does not count
        {"\nx", 1, "line 2, column 1"},
        {"a\nbc\nd", 4, "line 2, column 3"},
        {"ab", 99, "line 1, column 3"},  // past the end: just after the last character
    };
    for (const Case& c : cases) EXPECT_EQ(JsonText::Position(c.text, c.offset), c.position) << c.text;
}

TEST(JsonNumberTest, NumbersAreReadOnlyWhenTheyFitTheType) {
    JsonError error;
    // The values sit on both sides of the limits of the types read below, which refer to them by
    // index.
    auto doc = JsonText::Parse(R"([0, 127, 128, -129, 2147483647, 2147483648, -2147483649, 18446744073709551615,
                                  -1, 1.5, 3.4e38, 3.5e38, -3.5e38, "1", true])",
                               error);
    ASSERT_TRUE(doc.has_value());
    const json& n = *doc;
    EXPECT_EQ(JsonNumber::Get<std::int8_t>(n[1]), std::int8_t{127});
    EXPECT_EQ(JsonNumber::Get<std::int8_t>(n[2]), std::nullopt);
    EXPECT_EQ(JsonNumber::Get<std::int8_t>(n[3]), std::nullopt);
    EXPECT_EQ(JsonNumber::Get<int>(n[4]), 2147483647);
    EXPECT_EQ(JsonNumber::Get<int>(n[5]), std::nullopt);
    EXPECT_EQ(JsonNumber::Get<int>(n[6]), std::nullopt);
    EXPECT_EQ(JsonNumber::Get<long long>(n[7]), std::nullopt);
    // The largest 64-bit value fits only the unsigned type; the signed read above must refuse it
    // rather than wrap to -1.
    EXPECT_EQ(JsonNumber::Get<std::uint64_t>(n[7]), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(JsonNumber::Get<unsigned>(n[8]), std::nullopt);
    EXPECT_EQ(JsonNumber::Get<int>(n[9]), std::nullopt) << "a fraction is not a whole number";
    // The largest float is about 3.4028e38, so 3.4e38 still fits and 3.5e38 does not, though a
    // double holds both.
    EXPECT_EQ(JsonNumber::Get<float>(n[10]), 3.4e38f);
    EXPECT_EQ(JsonNumber::Get<float>(n[11]), std::nullopt);
    EXPECT_EQ(JsonNumber::Get<float>(n[12]), std::nullopt);
    EXPECT_EQ(JsonNumber::Get<double>(n[12]), -3.5e38);
    EXPECT_EQ(JsonNumber::Get<float>(n[0]), 0.0f) << "whole numbers are numbers too";
    // A text that looks like a number is not converted, and neither is true.
    EXPECT_EQ(JsonNumber::Get<float>(n[13]), std::nullopt);
    EXPECT_EQ(JsonNumber::Get<int>(n[14]), std::nullopt);
    // Documents built in code can hold what no text can.
    EXPECT_EQ(JsonNumber::Get<double>(json(std::numeric_limits<double>::infinity())), std::nullopt);
    EXPECT_EQ(JsonNumber::Get<float>(json(std::numeric_limits<double>::quiet_NaN())), std::nullopt);
    // The stored kind does not matter, only the value: 5 is accepted here, while -1 was refused
    // above.
    EXPECT_EQ(JsonNumber::Get<unsigned>(json(5)), 5u) << "a positive value stored as signed";
    // The limits must appear as numbers, although int8_t would print as a character in a stream.
    EXPECT_EQ(JsonNumber::Expected<std::int8_t>(), "a whole number from -128 to 127");
}

}  // namespace
