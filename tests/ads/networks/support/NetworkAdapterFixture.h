#pragma once
// A network adapter over its SDK stand-in in a fresh simulated ad world: the configuration, the
// routine player and the main-thread dispatcher bound as the composition root binds them, and
// frames stepped by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/support/AdsServiceFixture.h"
#include "engine/core/World.h"
#include "engine/di/DiContainer.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "sdk/world/AdWorld.h"
#include "shell/runtime/GlobalRoutinePlayer.h"
#include "shell/runtime/IMainThreadExecutor.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"
#include "support/FreshProcess.h"

namespace ads::testing {

class NetworkAdapterFixture : public test::FreshProcess {
protected:
    void SetUp() override {
        engine::Platform::SetReachabilityOverride(engine::NetworkReachability::ViaLocalAreaNetwork);
        container.Bind<shell::IAppConfigProvider>().FromInstance(&provider);
        container.Bind<shell::GlobalRoutinePlayer>().FromNewComponentOnNewObject();
        container.Bind<shell::IMainThreadExecutor>().To<shell::OryxMainThreadDispatcher>().FromNewComponentOnNewObject();
        container.CompleteInstallation();
        container.Resolve<shell::IMainThreadExecutor>();
    }
    void TearDown() override {
        Ads().WaitWorkerIdle();
    }
    static sdk::world::AdWorld& Ads() { return sdk::world::AdWorld::Instance(); }
    void Use(sdk::world::AdWorldDescription d) { Ads().SetDescription(std::move(d)); }
    // Frames of `step` real seconds; worker callbacks are let through after each.
    void Run(double seconds, double step = 0.05) {
        const int frames = static_cast<int>(seconds / step + 0.5);
        for (int i = 0; i < frames; ++i) {
            world.Step(step, step);
            Ads().WaitWorkerIdle();
        }
    }
    int Journaled(const std::string& entry) const {
        auto journal = Ads().Journal();
        return static_cast<int>(std::count_if(journal.begin(), journal.end(),
                                              [&](const std::string& l) { return l.rfind(entry, 0) == 0; }));
    }
    int Logged(const std::string& text) const {
        int n = 0;
        for (const std::string& line : log.Texts(engine::LogLevel::Info)) n += line == text;
        return n;
    }
    bool LoggedError(const std::string& part) const { return log.ContainsSubstring(engine::LogLevel::Error, part); }

    // Declared first because the container is built from it; members are destroyed in reverse, so
    // the container goes before the provider and the world it refers to.
    engine::World world;
    engine::LogCapture log;
    FakeAppConfigProvider provider;
    engine::DiContainer container{world};
};

}  // namespace ads::testing
