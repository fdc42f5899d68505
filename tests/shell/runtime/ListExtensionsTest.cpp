/*
 * Checks the ListExtensions helpers on vectors, lists, sets, arrays and strings, passed as
 * references and, for some helpers, as pointers that may be null. The random pick takes its number
 * source as an argument, so most tests replace it with a lambda that returns a chosen index or
 * records that it was called. Only one test uses the built-in source, and it checks which values
 * come out, not their order.
 */
#include <gtest/gtest.h>

#include <array>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "shell/runtime/ListExtensions.h"

using shell::ListExtensions;

namespace {

TEST(ListExtensionsTest, IsNullOrEmpty) {
    const std::vector<int> empty;
    const std::vector<int> one{7};
    // A typed null pointer, so that the call still knows the element type of the list that is not
    // there.
    const std::vector<int>* missing = nullptr;
    struct Case {
        const char* name;
        const std::vector<int>* list;
        bool expected;
    };
    const Case cases[] = {{"missing", missing, true}, {"empty", &empty, true}, {"one element", &one, false}};
    for (const Case& c : cases) EXPECT_EQ(ListExtensions::IsNullOrEmpty(c.list), c.expected) << c.name;
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(std::string()));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(std::set<int>{1}));
}

TEST(ListExtensionsTest, GetRandomItemDrawsAnIndexBelowTheCount) {
    const std::vector<std::string> names{"a", "b", "c"};
    struct Case {
        int drawn;
        const char* expected;
    };
    const Case cases[] = {{0, "a"}, {1, "b"}, {2, "c"}};
    for (const Case& c : cases) {
        // Starts at -1, which no valid request would use, so a source that was never asked fails
        // the checks below.
        int askedMin = -1, askedMax = -1;
        auto source = [&](int min, int max) {
            askedMin = min;
            askedMax = max;
            return c.drawn;
        };
        EXPECT_EQ(ListExtensions::GetRandomItem(names, source), c.expected);
        EXPECT_EQ(askedMin, 0);
        EXPECT_EQ(askedMax, 3) << "the upper end is exclusive";
    }
    // Lists that are not vectors, too.
    const std::list<int> linked{4, 5, 6};
    // A std::list has no indexing, so the pick has to walk to index 2, which holds 6.
    EXPECT_EQ(ListExtensions::GetRandomItem(linked, [](int, int) { return 2; }), 6);
}

// With nothing to pick from, the result is the element type's default value: an empty string, 0 or
// a null pointer. The source must not be asked, since a range from 0 to 0 with an exclusive end
// holds no index.
TEST(ListExtensionsTest, GetRandomItemOfAMissingOrEmptyListIsTheDefaultWithoutDrawing) {
    bool drew = false;
    auto source = [&](int, int) {
        drew = true;
        return 0;
    };
    const std::vector<std::string> empty;
    const std::vector<int>* missing = nullptr;
    EXPECT_EQ(ListExtensions::GetRandomItem(empty, source), "");
    EXPECT_EQ(ListExtensions::GetRandomItem(missing, source), 0);
    const std::vector<const char*> pointers;
    EXPECT_EQ(ListExtensions::GetRandomItem(pointers, source), nullptr);
    EXPECT_FALSE(drew);
}

TEST(ListExtensionsTest, TheDefaultSourceReachesEveryElementAndNoOther) {
    const std::array<int, 3> values{10, 20, 30};
    std::set<int> seen;
    // With an even draw, the chance of missing one of three values in 2000 tries is practically
    // nil, so the test does not fail at random.
    for (int i = 0; i < 2000; ++i) seen.insert(ListExtensions::GetRandomItem(values));
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
}

// What comes back is the item added, not the container, so a call can add a value and go on using
// it.
TEST(ListExtensionsTest, AddToAppendsAndReturnsItself) {
    std::vector<int> numbers{1};
    EXPECT_EQ(ListExtensions::AddTo(2, numbers), 2);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
    std::set<std::string> names;
    EXPECT_EQ(ListExtensions::AddTo(std::string("x"), names), "x");
    EXPECT_EQ(names.count("x"), 1u);
}

// Matching is exact, including case: "Admob" is not found although "admob" is in the list. A
// missing list contains nothing, so the answer is false and not an error.
TEST(ListExtensionsTest, IsOneOfInArrayAndListForms) {
    const std::vector<std::string> list{"admob", "kidoz"};
    const std::vector<std::string>* missing = nullptr;
    struct Case {
        const char* value;
        bool inList;
    };
    const Case cases[] = {{"admob", true}, {"kidoz", true}, {"Admob", false}, {"", false}};
    for (const Case& c : cases) {
        const std::string value = c.value;
        EXPECT_EQ(ListExtensions::IsOneOf(value, list), c.inList) << c.value;
        EXPECT_EQ(ListExtensions::IsOneOf(value, &list), c.inList) << c.value;
        EXPECT_FALSE(ListExtensions::IsOneOf(value, missing)) << c.value;
    }
    EXPECT_TRUE(ListExtensions::IsOneOf(3, {1, 2, 3}));
    EXPECT_FALSE(ListExtensions::IsOneOf(4, {1, 2, 3}));
    // An empty set of choices matches no value.
    EXPECT_FALSE(ListExtensions::IsOneOf(4, std::initializer_list<int>{}));
}

}  // namespace
