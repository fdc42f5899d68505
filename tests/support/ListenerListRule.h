#pragma once
// The one rule of every list of listeners (engine::Event's): a listener removed by an earlier one
// during a call is skipped, one added during a call is first heard on the next call. Each user of
// a list gives its add, remove and raise; the tables of users are in the engine's and the SDK
// stand-ins' tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test {

// One user of a listener list: add a listener, remove one by id, and make one call to them all.
struct ListenerList {
    std::string name;
    std::function<int(std::function<void()>)> add;
    std::function<void(int)> remove;
    std::function<void()> raise;
};

inline void ExpectListenerListRule(const ListenerList& list) {
    SCOPED_TRACE(list.name);
    std::vector<std::string> heard;
    int second = 0, added = 0;
    int first = list.add([&] {
        heard.push_back("first");
        list.remove(second);
        if (!added) added = list.add([&] { heard.push_back("added"); });
    });
    second = list.add([&] { heard.push_back("second"); });
    list.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    heard.clear();
    list.remove(first);
    list.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"added"}));
    list.remove(added);
}

}  // namespace test
