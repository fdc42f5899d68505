/*
 * Tests two lists of callbacks that are reached through static calls: hooks that run as a world's
 * frame begins, and drawers that paint over a frame. Both hand out an id on adding and take it
 * back for removal. The callbacks outlive a test unless they are removed, so each test takes out
 * what it added.
 */
#include "engine/core/FrameHooks.h"

#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/World.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScreenOverlays.h"

using engine::FrameHooks;
using engine::World;
using test::Events;
using test::Probe;

namespace {

using Seq = std::vector<std::string>;

TEST(FrameHooksTest, HooksRunAtTheFrameStartWithTheNewClockBeforeAnyStartOrUpdate) {
    Events().clear();
    World world;
    world.CreateObject("p")->AddComponent<Probe>()->label = "p";
    // The probe woke as it was added, before it had its label, so those first entries are dropped.
    Events().clear();
    double seen = -1;
    int second = 0;
    int first = FrameHooks::Add([&](World& w) {
        seen = w.GetTime().realtimeSinceStartup;
        // The shared event list shows where the hook falls among the probe's own calls, here ahead
        // of Start.
        Events().push_back("hook");
        // Added during a run: from the next frame on.
        if (!second) second = FrameHooks::Add([](World&) { Events().push_back("added"); });
    });
    EXPECT_EQ(FrameHooks::Add(nullptr), 0);
    world.Step(0.25);
    EXPECT_DOUBLE_EQ(seen, 0.25);
    EXPECT_EQ(Events(), (Seq{"hook", "p:Start", "p:Update", "p:LateUpdate"}));
    Events().clear();
    FrameHooks::Remove(first);
    // Two frames run here. The added hook runs in the first and is removed before the second,
    // which leaves only the probe's calls.
    world.Step(0.25);
    FrameHooks::Remove(second);
    world.Step(0.25);
    EXPECT_EQ(Events(), (Seq{"added", "p:Update", "p:LateUpdate", "p:Update", "p:LateUpdate"}));
}

TEST(ScreenOverlaysTest, DrawersPaintInTheOrderTheyWereAddedAndRemovedOnesStop) {
    auto device = engine::RenderDevice::CreateHeadless(8, 8);
    ASSERT_TRUE(device);
    int red = engine::ScreenOverlays::Add(
        [](engine::RenderDevice& d) { d.DrawFilledRect(engine::Rect(0, 0, 8, 8), engine::Color(1, 0, 0, 1)); });
    int blue = engine::ScreenOverlays::Add(
        [](engine::RenderDevice& d) { d.DrawFilledRect(engine::Rect(0, 0, 4, 8), engine::Color(0, 0, 1, 1)); });
    device->BeginFrame(engine::Color::Black());
    engine::ScreenOverlays::DrawAll(*device);
    auto frame = device->CaptureFrame();
    device->EndFrame();
    // Blue covers x from 0 to 4 and red the full width of 8, so x = 1 lies under both and x = 6
    // under red alone.
    EXPECT_EQ(frame->At(1, 1).b, 255);  // the later one is on top
    EXPECT_EQ(frame->At(6, 1).r, 255);
    engine::ScreenOverlays::Remove(red);
    engine::ScreenOverlays::Remove(blue);
    device->BeginFrame(engine::Color::Black());
    engine::ScreenOverlays::DrawAll(*device);
    frame = device->CaptureFrame();
    device->EndFrame();
    // With both drawers gone, the black clear colour shows through.
    EXPECT_EQ(frame->At(6, 1).r, 0);
}

}  // namespace
