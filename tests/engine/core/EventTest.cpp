/*
 * Checks what listeners may do to an event while it is being raised, for the plain event, the
 * screenshot event and the locked one. Listeners write what they hear into a local list, and its
 * content and order are compared after each raise. The common rule is that a listener removed
 * before its turn is no longer called, while one added during a raise waits for the next. Removal
 * goes by the id that AddListener returned, with 0 meaning that nothing was added.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/screenshot/ScreenshotEvent.h"

namespace {

TEST(EventTest, ListenersHearInOrderAndCanBeRemoved) {
    engine::Event<int> event;
    std::vector<std::pair<char, int>> heard;
    engine::ListenerId a = event.AddListener([&](int v) { heard.emplace_back('a', v); });
    engine::ListenerId b = event.AddListener([&](int v) { heard.emplace_back('b', v); });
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
    engine::Event<> event;
    std::vector<std::string> heard;
    // Declared before the listeners because they capture these ids by reference: the values are
    // filled in after the lambda is made but before the first raise reads them.
    engine::ListenerId second = 0, self = 0;
    self = event.AddListener([&] {
        heard.push_back("self");
        event.RemoveListener(self);  // removes itself while it runs
        event.RemoveListener(second);
        event.AddListener([&] { heard.push_back("added"); });
    });
    second = event.AddListener([&] { heard.push_back("second"); });
    event.Invoke();
    // `second` was registered when the raise began but is removed before its turn, so it stays
    // silent. The listener added meanwhile is not called yet.
    EXPECT_EQ(heard, (std::vector<std::string>{"self"}));
    // `self` is gone by now, so no further "added" listener joins and the list grows by one entry
    // only.
    event.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "added"}));
}

// A listener is its id, not its owner's address: an owner destroyed during a raise and replaced
// by a new one at the same address is not taken for the old one.
TEST(EventTest, ANewOwnerAtAReusedAddressIsNotTakenForTheOldOne) {
    struct Owner {
        std::string name;
        engine::ListenerId id = 0;
    };
    engine::ScreenshotEvent event;
    std::vector<std::string> heard;
    // Raw storage with the right alignment, so that both owners can be built at the very same
    // address.
    alignas(Owner) unsigned char place[sizeof(Owner)];
    Owner* old = new (place) Owner{"old"};
    auto listen = [&](Owner* owner) {
        owner->id = event.AddListener([&heard, owner](const std::string& s) { heard.push_back(owner->name + " " + s); });
    };
    bool replaced = false;
    event.AddListener([&](const std::string&) {
        // This listener stays registered, so without the flag the second raise would replace the
        // owner again.
        if (replaced) return;
        replaced = true;
        // Must come before the destructor, because the listener holds a pointer to the owner and
        // reads its name.
        event.RemoveListener(old->id);
        old->~Owner();
        Owner* fresh = new (place) Owner{"fresh"};
        listen(fresh);
    });
    listen(old);
    event.Invoke("1");
    // Neither owner hears the first raise: the old one was removed before its turn and the fresh
    // one came too late.
    EXPECT_EQ(heard, std::vector<std::string>{});
    event.Invoke("2");
    EXPECT_EQ(heard, std::vector<std::string>{"fresh 2"});
    // An object made by placement new is not destroyed on its own. launder gives a valid pointer
    // to the object that now lives in the storage.
    std::launder(reinterpret_cast<Owner*>(place))->~Owner();
}

TEST(LockedEventTest, AListenerRemovedDuringACallIsSkippedAndOneAddedWaits) {
    engine::LockedEvent<int> event;
    std::vector<std::string> heard;
    int second = 0;
    EXPECT_EQ(event.AddListener(nullptr), 0);
    event.AddListener([&](int v) {
        heard.push_back("first " + std::to_string(v));
        event.RemoveListener(second);
        event.AddListener([&](int w) { heard.push_back("late " + std::to_string(w)); });
    });
    second = event.AddListener([&](int v) { heard.push_back("second " + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1"}));
    // Two remain, "first" and "late", as the late one is counted at once although it has not been
    // called.
    EXPECT_EQ(event.ListenerCount(), 2u);
}

}  // namespace
