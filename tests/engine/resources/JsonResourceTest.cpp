/*
 * Checks that parsing a JSON resource reports bad text as a single logged error and an empty
 * result, and that good text yields the document and the file name without folder or extension.
 */
#include "engine/resources/JsonResource.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"

namespace engine {
namespace {

TEST(JsonResourceTest, BadTextGivesOnePositionedErrorLineAndNoThrow) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{\"a\": 1,\n \"b\": }", "f.json: not valid JSON at line 2, column 7"},
        {"", "f.json: not valid JSON at line 1, column 1"},
        {"[1e400]", "f.json: not valid JSON: a number is out of range"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(JsonResource::Parse(c.text, "f.json")) << c.text;
        // Comparing the whole list makes an additional error line fail as well as a wrong one.
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.error}) << c.text;
    }
    auto ok = JsonResource::Parse(R"({"a": [1, 2]})", "dir/f.json");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->doc["a"][1], 2);
    EXPECT_EQ(ok->stem, "f");
}

}  // namespace
}  // namespace engine
