/*
 * Checks how many queued page events one frame may take, so that a press and its release never
 * land in the same frame. Small builders make the events, a table covers single queues, and a loop
 * drains a longer one.
 */
#include "engine/input/PageInputEvent.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

PageInputEvent Button(bool down, int button = 0) {
    PageInputEvent e;
    e.kind = PageInputEvent::Kind::MouseButton;
    e.down = down;
    e.button = button;
    return e;
}

PageInputEvent Finger(TouchPhase phase, int finger = 0) {
    PageInputEvent e;
    e.kind = PageInputEvent::Kind::Touch;
    e.phase = phase;
    e.finger = finger;
    return e;
}

// A default-constructed event serves as a move.
PageInputEvent Move() {
    return PageInputEvent{};
}

PageInputEvent KeyEvent(bool down) {
    PageInputEvent e;
    e.kind = PageInputEvent::Kind::Key;
    e.key = Key::Space;
    e.down = down;
    return e;
}

TEST(PageInputEventTest, AReleaseWaitsForTheFrameAfterItsPress) {
    struct Case {
        const char* name;
        std::vector<PageInputEvent> queued;
        // The length of the prefix that the frame may take; the rest stays queued.
        std::size_t taken;
    };
    // A frame stops before a release whose press it has already taken. In "a click with moves"
    // that is index 3, so 3 events go and the last move waits too, which keeps the order. Buttons
    // and fingers are matched by number, and keys are not held back.
    const Case cases[] = {
        {"nothing", {}, 0},
        {"moves only", {Move(), Move()}, 2},
        {"a press", {Move(), Button(true), Move()}, 3},
        {"a click", {Button(true), Button(false)}, 1},
        {"a click with moves", {Move(), Button(true), Move(), Button(false), Move()}, 3},
        {"a release of an earlier press", {Button(false), Button(true)}, 2},
        {"other buttons do not wait", {Button(true, 0), Button(false, 1)}, 2},
        {"a tap", {Finger(TouchPhase::Began), Finger(TouchPhase::Moved), Finger(TouchPhase::Ended)}, 2},
        {"a cancelled tap", {Finger(TouchPhase::Began), Finger(TouchPhase::Canceled)}, 1},
        {"two fingers", {Finger(TouchPhase::Began, 0), Finger(TouchPhase::Ended, 1)}, 2},
        {"keys go at once", {KeyEvent(true), KeyEvent(false)}, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(PageEventsForOneFrame(c.queued), c.taken) << c.name;
}

TEST(PageInputEventTest, EveryFrameTakesAtLeastOneEvent) {
    // Rapid clicks: each frame feeds one press and the next one its release.
    std::vector<PageInputEvent> queued;
    for (int i = 0; i < 5; ++i) {
        queued.push_back(Button(true));
        queued.push_back(Button(false));
    }
    int frames = 0;
    std::span<const PageInputEvent> rest(queued);
    while (!rest.empty()) {
        std::size_t taken = PageEventsForOneFrame(rest);
        // A result of 0 would leave the queue as it is and loop forever, so it ends the test.
        ASSERT_GT(taken, 0u);
        rest = rest.subspan(taken);
        ++frames;
    }
    EXPECT_EQ(frames, 6);  // press; release+press four times; the last release
}

}  // namespace
