// Every list of listeners in the engine follows the one rule of Event (and of LockedEvent, the same
// list behind a lock): a listener removed by an earlier one during a call is skipped, one added
// during a call is first heard on the next call.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/World.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScreenOverlays.h"
#include "support/ListenerListRule.h"

namespace {

using test::ListenerList;

std::vector<ListenerList> Users(engine::Event<>& event, engine::LockedEvent<>& locked, engine::World& world,
                                engine::RenderDevice& device) {
    return {
        {"Event", [&event](auto f) { return event.AddListener(f); }, [&event](int id) { event.RemoveListener(id); },
         [&event] { event.Invoke(); }},
        {"LockedEvent", [&locked](auto f) { return locked.AddListener(f); },
         [&locked](int id) { locked.RemoveListener(id); }, [&locked] { locked.Invoke(); }},
        {"FrameHooks", [](auto f) { return engine::FrameHooks::Add([f](engine::World&) { f(); }); },
         [](int id) { engine::FrameHooks::Remove(id); }, [&world] { engine::FrameHooks::RunFrameStart(world); }},
        {"ScreenOverlays", [](auto f) { return engine::ScreenOverlays::Add([f](engine::RenderDevice&) { f(); }); },
         [](int id) { engine::ScreenOverlays::Remove(id); },
         [&device] {
             device.BeginFrame(engine::Color::Black());
             engine::ScreenOverlays::DrawAll(device);
             device.EndFrame();
         }},
        {"World end of frame", [&world](auto f) { return world.AddEndOfFrameCallback(f); },
         [&world](int id) { world.RemoveEndOfFrameCallback(id); }, [&world] { world.Step(0.0); }},
        {"World scene built",
         [&world](auto f) {
             return world.AddSceneBuiltHook([f](engine::World&, const std::vector<engine::SceneObject*>&) { f(); });
         },
         [&world](int id) { world.RemoveSceneBuiltHook(id); }, [&world] { world.RunSceneBuiltHooks({}); }},
    };
}

TEST(ListenerListRuleTest, RemovedDuringACallIsSkippedAddedDuringACallWaitsForTheNext) {
    engine::Event<> event;
    engine::LockedEvent<> locked;
    engine::World world;
    auto device = engine::RenderDevice::CreateHeadless(4, 4);
    ASSERT_TRUE(device);
    for (const ListenerList& list : Users(event, locked, world, *device)) test::ExpectListenerListRule(list);
}

}  // namespace
