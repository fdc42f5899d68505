// Outside text in a log line: nothing in it can end the line, forge another, or reach the
// terminal as a command, and a huge text is cut with its size said.
#include "engine/core/LogText.h"

#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/World.h"

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(LogTextTest, ControlBytesAndBrokenUtf8AreEscapedAndPlainTextStays) {
    struct Case {
        std::string name;
        std::string text;
        std::string quoted;
    };
    const std::vector<Case> cases = {
        {"plain", "{\"ads_priority\": [\"admob\"]}", "{\"ads_priority\": [\"admob\"]}"},
        {"empty", "", ""},
        {"forged line", "x\nError: RemotePriority - forged line", "x\\nError: RemotePriority - forged line"},
        {"carriage return and tab", "a\rb\tc", "a\\rb\\tc"},
        {"terminal escape and bell", "\x1b[2J\x07", "\\x1B[2J\\x07"},
        {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7F"},
        {"accented and emoji stay", "caf\xc3\xa9 \xf0\x9f\x91\x97", "caf\xc3\xa9 \xf0\x9f\x91\x97"},
        {"C1 control", "a\xc2\x9b" "31m", "a\\u009B31m"},
        {"line separator and direction override", "a\xe2\x80\xa8" "b\xe2\x80\xae", "a\\u2028b\\u202E"},
        {"broken UTF-8", "\xff\xfe" "a\xc3", "\\xFF\\xFEa\\xC3"},
        {"overlong slash", "\xc0\xaf", "\\xC0\\xAF"},
        {"surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LogText::Quote(c.text), c.quoted);
    }
}

TEST(LogTextTest, ALongTextIsCutAtTheLimitWithItsWholeSizeSaid) {
    struct Case {
        std::string name;
        std::string text;
        std::size_t limit;
        std::string quoted;
    };
    const std::vector<Case> cases = {
        {"exactly the limit", std::string(10, 'a'), 10, std::string(10, 'a')},
        {"one past", std::string(11, 'a'), 10, std::string(10, 'a') + "... (11 bytes)"},
        // An escape or a character is kept whole or not at all.
        {"escape at the edge", std::string(9, 'a') + "\n", 10, std::string(9, 'a') + "... (10 bytes)"},
        {"character at the edge", std::string(9, 'a') + "\xc3\xa9", 10, std::string(9, 'a') + "... (11 bytes)"},
        {"escapes count as they are written", std::string(6, '\x07'), 12, "\\x07\\x07\\x07... (6 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LogText::Quote(c.text, c.limit), c.quoted);
    }
    const std::string body(60u << 20, '<');
    const std::string quoted = LogText::Quote(body);
    EXPECT_EQ(quoted, std::string(LogText::DEFAULT_LIMIT, '<') + "... (62914560 bytes)");
}

// Object names come from the designers' scene files; every line that names an object quotes them.
TEST(LogTextTest, ObjectNamesInLogLinesAreQuoted) {
    World world;
    SceneObject* object = world.CreateObject("Doll\nError: forged");
    EXPECT_EQ(object->DebugName(), "object 'Doll\\nError: forged'");
    auto* probe = object->AddComponent<test::Probe>();
    EXPECT_EQ(probe->DebugName(), "Probe on object 'Doll\\nError: forged'");
    SceneObject* huge = world.CreateObject(std::string(5000, 'n'));
    EXPECT_EQ(huge->DebugName(), "object '" + std::string(LogText::DEFAULT_LIMIT, 'n') + "... (5000 bytes)'");
}

}  // namespace
}  // namespace engine
