#pragma once
// A fresh ad world on an engine world driven by hand: every test starts from the default world,
// the phone profile and no stored consent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "sdk/ump/ConsentInformation.h"
#include "sdk/world/AdWorld.h"
#include "support/FreshProcess.h"

namespace sdk::testing {

class AdWorldFixture : public test::FreshProcess {
protected:
    // A new run; tests that try several worlds in turn call it again.
    void SetUp() override {
        RestartProcess();
        ump::ConsentInformation::Reset();
        world::AdWorld::Instance().ClearJournal();
    }
    void TearDown() override {
        world::AdWorld::Instance().WaitWorkerIdle();
    }
    // Frames of `step` real seconds for `seconds`.
    void Run(double seconds, double step = 0.05) {
        int frames = static_cast<int>(seconds / step + 0.5);
        for (int i = 0; i < frames; ++i) engine.Step(step);
    }
    void Use(world::AdWorldDescription d) { world::AdWorld::Instance().SetDescription(std::move(d)); }
    static world::AdWorld& Ads() { return world::AdWorld::Instance(); }

    engine::World engine;
    std::vector<std::string> events;  // what the callbacks heard, in order
};

}  // namespace sdk::testing
