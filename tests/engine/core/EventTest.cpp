#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "shell/runtime/Event.h"

namespace {

TEST(EventTest, ListenersHearInOrderAndCanBeRemoved) {
    shell::Event<int> event;
    std::vector<std::pair<char, int>> heard;
    shell::ListenerId a = event.AddListener([&](int v) { heard.emplace_back('a', v); });
    shell::ListenerId b = event.AddListener([&](int v) { heard.emplace_back('b', v); });
    EXPECT_NE(a, b);
    EXPECT_EQ(event.AddListener({}), 0) << "an empty listener is not added";
    EXPECT_EQ(event.ListenerCount(), 2u);
    event.Invoke(1);
    event.RemoveListener(a);
    event.RemoveListener(0);  // never a listener: nothing happens
    event.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::pair<char, int>>{{'a', 1}, {'b', 1}, {'b', 2}}));
}

TEST(EventTest, ChangesDuringARaiseAffectTheNextRaiseOnly) {
    shell::Event<> event;
    std::vector<std::string> heard;
    shell::ListenerId second = 0, self = 0;
    self = event.AddListener([&] {
        heard.push_back("self");
        event.RemoveListener(self);  // removes itself while it runs
        event.RemoveListener(second);
        event.AddListener([&] { heard.push_back("added"); });
    });
    second = event.AddListener([&] { heard.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"self"}));
    event.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "added"}));
}

}  // namespace
