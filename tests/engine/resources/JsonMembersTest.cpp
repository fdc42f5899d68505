#include "engine/resources/JsonMembers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using nlohmann::json;
using Strings = std::vector<std::string>;

namespace {

TEST(JsonMembersTest, KeysNeitherFoundNorAllowedAreUnknownInTheDocumentsOrder) {
    const json object = json::parse(R"({"b": 1, "_note": "x", "a": null, "zz": 2, "c": 3})");
    JsonMembers members(object, "");
    EXPECT_EQ(members.UnknownKeys(), (Strings{"_note", "a", "b", "c", "zz"}));

    const json* a = members.Find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->is_null());  // a member holding null is there; what null means is the reader's
    EXPECT_EQ(members.Find("missing"), nullptr);
    members.Allow({"c"});
    EXPECT_EQ(members.UnknownKeys(), (Strings{"_note", "b", "zz"}));
    EXPECT_EQ(members.UnknownKeys(true), (Strings{"b", "zz"}));

    const json* b = members.Find("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(*b, 1);
    EXPECT_EQ(members.UnknownKeys(true), (Strings{"zz"}));
}

TEST(JsonMembersTest, AnythingButAnObjectHasNoMembers) {
    for (const char* text : {"[1, 2]", "\"a\"", "3", "null", "true"}) {
        SCOPED_TRACE(text);
        const json value = json::parse(text);
        JsonMembers members(value, "list");
        EXPECT_EQ(members.Find("a"), nullptr);
        EXPECT_TRUE(members.UnknownKeys().empty());
    }
}

TEST(JsonMembersTest, PathsNameEveryStepInEitherStyle) {
    using Style = JsonMembers::PathStyle;
    struct Case {
        std::string got;
        const char* expected;
    };
    const json object = json::object();
    const Case cases[] = {
        {JsonMembers::Join("", "AppId"), "AppId"},
        {JsonMembers::Join("MobileStoreConfigs", "STORE_AMAZON"), "MobileStoreConfigs.STORE_AMAZON"},
        {JsonMembers::Join("admob/reward", "fill", Style::Slashed), "admob/reward/fill"},
        {JsonMembers::Join("", "admob", Style::Slashed), "admob"},
        {JsonMembers::Element("Admob_testDevices", 2), "Admob_testDevices[2]"},
        {JsonMembers::Element("", 0), "[0]"},
        {JsonMembers::Element("admob/banner/fill", 3, Style::Slashed), "admob/banner/fill/3"},
        {JsonMembers(object, "drag").PathOf("from"), "drag.from"},
        {JsonMembers(object, "").PathOf("t"), "t"},
        {JsonMembers(object, "consent", Style::Slashed).PathOf("answer"), "consent/answer"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

}  // namespace
