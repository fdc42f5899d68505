/*
 * Scans the queue from its oldest event and cuts it just before a release whose press is in the
 * same run.
 */
#include "engine/input/PageInputEvent.h"

#include <set>

namespace engine {

std::size_t PageEventsForOneFrame(std::span<const PageInputEvent> queued) {
    std::set<int> pressedButtons, pressedFingers;
    for (std::size_t i = 0; i < queued.size(); ++i) {
        const PageInputEvent& e = queued[i];
        if (e.kind == PageInputEvent::Kind::MouseButton) {
            // For down, move, up this returns 2; the next run then starts with the up, finds no
            // press recorded and lets it through.
            if (!e.down && pressedButtons.count(e.button)) return i;
            if (e.down) pressedButtons.insert(e.button);
        } else if (e.kind == PageInputEvent::Kind::Touch) {
            bool ending = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
            if (ending && pressedFingers.count(e.finger)) return i;
            if (e.phase == TouchPhase::Began) pressedFingers.insert(e.finger);
        }
    }
    return queued.size();
}

}  // namespace engine
