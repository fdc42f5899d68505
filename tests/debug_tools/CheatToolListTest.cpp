/*
 * Feeds small JSON texts to the tool list parser and checks the order and ids it returns, or the
 * exact error it logs. A refused text gives no list at all, so one bad field or entry is enough to
 * lose the rest.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "debug_tools/CheatToolList.h"
#include "engine/log/Log.h"

using debug_tools::CheatToolList;
using engine::LogCapture;
using engine::LogLevel;

namespace {

TEST(CheatToolListTest, ListsAreReadOrRefusedWithTheFileAndField) {
    struct Case {
        const char* text;
        std::optional<int> order;  // nothing: refused
        std::vector<std::string> ids;
        const char* error;
    };
    // A missing order reads as 0 and a missing list as empty. The limits are those of a signed
    // 32-bit integer: 2147483647 passes and one more is refused. 18446744073709551615 needs the
    // full unsigned 64-bit range and would turn into -1 if it were converted to a signed number
    // before the check. Entries count from 0, so the null after General is entry 1. In the last
    // text the second line has 20 characters, so column 21 is where the text ends.
    const Case cases[] = {
        {R"({"_order": -3, "_cheatToolList": ["General", "Ads", "General"]})", -3, {"General", "Ads", "General"}, ""},
        {R"({"_cheatToolList": ["Ads"]})", 0, {"Ads"}, ""},
        {R"({"_order": 2147483647})", 2147483647, {}, ""},
        {R"({"_order": 2147483648})", std::nullopt, {}, "tools.asset: field '_order' is out of the 32-bit range"},
        {R"({"_order": -2147483649})", std::nullopt, {}, "tools.asset: field '_order' is out of the 32-bit range"},
        {R"({"_order": 18446744073709551615})", std::nullopt, {}, "tools.asset: field '_order' is out of the 32-bit range"},
        {R"({"_order": 1.5})", std::nullopt, {}, "tools.asset: field '_order' must be a whole number"},
        {R"({"_cheatToolList": "General"})", std::nullopt, {}, "tools.asset: field '_cheatToolList' must be a list of texts"},
        {R"({"_cheatToolList": ["General", null]})", std::nullopt, {}, "tools.asset: field '_cheatToolList' entry 1 must be a text"},
        {R"(["General"])", std::nullopt, {}, "tools.asset: a tool list must be an object"},
        {"{\"_order\": 1,\n \"_cheatToolList\": [", std::nullopt, {}, "tools.asset: not valid JSON at line 2, column 21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case keeps the errors of earlier cases out of the comparison.
        LogCapture log;
        std::optional<CheatToolList> list = CheatToolList::Parse(c.text, "tools.asset");
        // This must stop the test on a mismatch, because the branch below reads the expected
        // order, which is empty for refused texts.
        ASSERT_EQ(list.has_value(), c.order.has_value());
        if (list) {
            EXPECT_EQ(list->Order(), *c.order);
            EXPECT_EQ(list->GetIds(), c.ids);
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        } else {
            // Comparing the whole list also checks that a refused text is reported exactly once.
            EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.error});
        }
    }
}

}  // namespace
