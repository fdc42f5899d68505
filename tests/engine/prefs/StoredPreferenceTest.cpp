/*
 * Round-trips integers and strings through StoredPreference's Encode and Decode, then feeds Decode
 * malformed text and expects an empty result.
 */
#include "engine/prefs/StoredPreference.h"

#include <gtest/gtest.h>

#include <climits>

using engine::StoredPreference;

TEST(StoredPreferenceTest, WhatIsWrittenReadsBack) {
    for (int n : {0, 1, -1, 42, INT_MAX, INT_MIN}) {
        auto v = StoredPreference::Decode(StoredPreference::Encode(n));
        ASSERT_TRUE(v) << n;
        EXPECT_TRUE(v->isInt);
        EXPECT_EQ(v->number, n);
    }
    // "i:1" and "s:" look like encoded values themselves, so they show that a string's content is
    // not taken for its type prefix.
    for (const char* text : {"", "plain", "i:1", "with\nnewline", "ünïcødé", "s:"}) {
        auto v = StoredPreference::Decode(StoredPreference::Encode(std::string_view(text)));
        ASSERT_TRUE(v) << text;
        EXPECT_FALSE(v->isInt);
        EXPECT_EQ(v->text, text);
    }
}

TEST(StoredPreferenceTest, ForeignValuesReadAsNothing) {
    // 2147483648 and -2147483649 lie one step outside the range of a 32-bit int, so they must be
    // rejected and not wrapped.
    for (const char* stored : {"", "i", "i:", "i: 1", "i:+1", "i:1x", "i:0x10", "i:2147483648", "i:-2147483649",
                               "x:1", "s", "1", "true", "I:1"})
        EXPECT_FALSE(StoredPreference::Decode(stored)) << '"' << stored << '"';
}
