// The class-wide state that layers above the engine change as the program runs, as a new start of
// the program finds it: each row changes one layer's state, and a restart of the process brings
// it back. A layer whose state a restart missed would carry one test's listeners or devices into
// the next.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "debug_tools/TrustedDevicesData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/screen/GameDressUp.h"
#include "game/screenfit/SafeArea.h"
#include "sdk/gma/AppStateEventNotifier.h"
#include "sdk/kidoz/Kidoz.h"
#include "shell/config/GameVersion.h"
#include "support/FreshProcess.h"

namespace {

using sdk::kidoz::Kidoz;

// The change and the check both walk this one list, so an event named here gets a listener and is
// then counted. The pointers lead to the class-wide events themselves, not to copies.
std::vector<Kidoz::Event*> KidozEvents() {
    return {&Kidoz::initSuccess,
            &Kidoz::initError,
            &Kidoz::bannerReady,
            &Kidoz::bannerLoadError,
            &Kidoz::bannerClose,
            &Kidoz::bannerShowError,
            &Kidoz::bannerNoOffers,
            &Kidoz::interstitialOpen,
            &Kidoz::interstitialClose,
            &Kidoz::interstitialReady,
            &Kidoz::interstitialOnLoadFail,
            &Kidoz::interstitialOnNoOffers,
            &Kidoz::onRewardedVideoStarted,
            &Kidoz::onRewardedDone,
            &Kidoz::rewardedOpen,
            &Kidoz::rewardedClose,
            &Kidoz::rewardedReady,
            &Kidoz::rewardedOnLoadFail,
            &Kidoz::rewardedOnNoOffers};
}

class ProcessRestartTest : public test::FreshProcess {
protected:
    engine::World world;
};

TEST_F(ProcessRestartTest, EachLayersClassWideStateIsAsAtStartAfterARestart) {
    // The object stays alive over the restart, so a handle to it reads null only if it was reset.
    engine::SceneObject* item = world.CreateObject("hat_crown");
    // `fresh` must be true at start, false after `change` and true again after the restart.
    struct Row {
        const char* layer;
        std::function<void()> change;
        std::function<bool()> fresh;
    };
    const std::vector<Row> rows = {
        {"the safe area's screen watch",
         [] {
             // `fresh` joins six conditions with &&. After the change it turns false as soon as
             // one of them differs, but after the restart all six must hold again, so a single
             // field left behind fails the row.
             game::SafeArea::helpers.emplace_back();
             game::SafeArea::OnResolutionOrOrientationChanged.AddListener([] {});
             game::SafeArea::screenChangeVarsInitialized = true;
             game::SafeArea::lastOrientation = engine::ScreenOrientation::Landscape;
             game::SafeArea::lastResolution = {1080, 1920};
             game::SafeArea::lastSafeArea = {0, 60, 1080, 1800};
         },
         [] {
             return game::SafeArea::helpers.empty() &&
                    game::SafeArea::OnResolutionOrOrientationChanged.ListenerCount() == 0 &&
                    !game::SafeArea::screenChangeVarsInitialized &&
                    game::SafeArea::lastOrientation == engine::ScreenOrientation::Portrait &&
                    game::SafeArea::lastResolution == engine::Vector2{} &&
                    game::SafeArea::lastSafeArea == engine::Rect{};
         }},
        {"the item of the open lock dialog", [item] { game::GameDressUp::unlocking_g_o = item; },
         [] { return game::GameDressUp::unlocking_g_o.Get() == nullptr; }},
        {"the trusted devices",
         [] {
             debug_tools::TrustedDevicesData::DevicesIds = {"0123456789abcdef0123456789abcdef"};
             // The reader is a replaceable function, so its reset is judged by what it returns:
             // the platform's own identifier again, not this text.
             debug_tools::TrustedDevicesData::ReadDeviceId = [] { return std::string("a tester's phone"); };
         },
         [] {
             return debug_tools::TrustedDevicesData::DevicesIds ==
                        debug_tools::TrustedDevicesData::ShippedIds(shell::GameVersion::RELEASE) &&
                    debug_tools::TrustedDevicesData::ReadDeviceId() ==
                        engine::Platform::DeviceUniqueIdentifier();
         }},
        {"AdMob's app-state listeners",
         [] { sdk::gma::AppStateEventNotifier::AppStateChanged.AddListener([](sdk::gma::AppState) {}); },
         [] { return sdk::gma::AppStateEventNotifier::AppStateChanged.ListenerCount() == 0; }},
        {"Kidoz's plugin events",
         [] {
             // One listener on each event moves its count from 0 to 1. A single event that keeps
             // its listener over the restart makes the row fail.
             for (Kidoz::Event* event : KidozEvents()) event->AddListener([](std::string) {});
         },
         [] {
             for (Kidoz::Event* event : KidozEvents())
                 if (event->ListenerCount() != 0) return false;
             return true;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.layer);
        // For the first row this checks the start of the test. For each later row it checks what
        // the restart of the row before left, so one layer's change cannot colour the next layer's
        // result.
        ASSERT_TRUE(row.fresh()) << "as at start before the change";
        row.change();
        // A change that `fresh` could not see would let the last check pass without a restart
        // having done anything, so the test stops here.
        ASSERT_FALSE(row.fresh()) << "the change shows";
        RestartProcess();
        // An EXPECT, not an ASSERT, so that one layer the restart misses does not hide the results
        // of the layers after it.
        EXPECT_TRUE(row.fresh());
    }
}

}  // namespace
