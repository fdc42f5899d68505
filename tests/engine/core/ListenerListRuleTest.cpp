// Every list of listeners in the engine follows the one rule of Event: a listener removed by an
// earlier one during a call is skipped, one added during a call is first heard on the next call.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/World.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScreenOverlays.h"

namespace {

// One user of a listener list: add a listener, remove one by id, and make one call to them all.
struct ListenerList {
    std::string name;
    std::function<int(std::function<void()>)> add;
    std::function<void(int)> remove;
    std::function<void()> raise;
};

std::vector<ListenerList> Users(engine::World& world, engine::RenderDevice& device) {
    return {
        {"FrameHooks", [](auto f) { return engine::FrameHooks::Add([f](engine::World&) { f(); }); },
         [](int id) { engine::FrameHooks::Remove(id); }, [&world] { engine::FrameHooks::RunFrameStart(world); }},
        {"ScreenOverlays", [](auto f) { return engine::ScreenOverlays::Add([f](engine::RenderDevice&) { f(); }); },
         [](int id) { engine::ScreenOverlays::Remove(id); }, [&device] { engine::ScreenOverlays::DrawAll(device); }},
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
    engine::World world;
    auto device = engine::RenderDevice::CreateHeadless(4, 4);
    ASSERT_TRUE(device);
    for (const ListenerList& list : Users(world, *device)) {
        SCOPED_TRACE(list.name);
        std::vector<std::string> heard;
        int second = 0, added = 0;
        int first = list.add([&] {
            heard.push_back("first");
            list.remove(second);
            if (!added) added = list.add([&] { heard.push_back("added"); });
        });
        second = list.add([&] { heard.push_back("second"); });
        device->BeginFrame(engine::Color::Black());
        list.raise();
        EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
        heard.clear();
        list.remove(first);
        list.raise();
        device->EndFrame();
        EXPECT_EQ(heard, (std::vector<std::string>{"added"}));
        list.remove(added);
    }
}

}  // namespace
