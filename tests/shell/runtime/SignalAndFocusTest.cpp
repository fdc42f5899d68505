// The network signal and the focus event, over the platform's test overrides.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "shell/runtime/ApplicationEventService.h"
#include "shell/runtime/SignalService.h"
#include "support/FreshProcess.h"

using engine::NetworkReachability;
using engine::Platform;
using shell::ApplicationEventService;

namespace {

class PlatformOverrideTest : public test::FreshProcess {
protected:
};

using SignalServiceTest = PlatformOverrideTest;

TEST_F(SignalServiceTest, SignalExistsOnMobileDataOrALocalNetworkOnly) {
    struct Case {
        NetworkReachability reachability;
        bool expected;
    };
    const Case cases[] = {
        {NetworkReachability::NotReachable, false},
        {NetworkReachability::ViaCarrierDataNetwork, true},
        {NetworkReachability::ViaLocalAreaNetwork, true},
    };
    shell::SignalService service;
    const shell::ISignalService& signal = service;
    for (const Case& c : cases) {
        Platform::SetReachabilityOverride(c.reachability);
        EXPECT_EQ(signal.IsSignalExists(), c.expected) << engine::ToString(c.reachability);
    }
    // Read afresh on every call, not cached.
    Platform::SetReachabilityOverride(NetworkReachability::NotReachable);
    // The table's last row left the answer true, so a value kept from it would fail here.
    EXPECT_FALSE(signal.IsSignalExists());
}

class ApplicationEventServiceTest : public PlatformOverrideTest {
protected:
    // The event is static, so the listener can be added before any service exists; that lets the
    // tests show the silence before one wakes.
    void SetUp() override {
        PlatformOverrideTest::SetUp();
        _listener =
            ApplicationEventService::OnAppFocus().AddListener([this](bool focus) { heard.push_back(focus); });
    }
    // The listener captures this and writes to heard, so it must be removed while the fixture is
    // still alive.
    void TearDown() override {
        ApplicationEventService::OnAppFocus().RemoveListener(_listener);
        PlatformOverrideTest::TearDown();
    }
    engine::World world;
    std::vector<bool> heard;

private:
    shell::ListenerId _listener = 0;
};

TEST_F(ApplicationEventServiceTest, RaisesOnAppFocusOnEveryFocusChangeWhileAwake) {
    Platform::SetFocus(false);
    EXPECT_TRUE(heard.empty()) << "nothing listens to the platform before the service wakes";
    // Back to focused, so that the first false after the service wakes is a change and not a
    // repeat.
    Platform::SetFocus(true);

    // No world step follows, so the service has to be listening as soon as it is added to an
    // active object.
    auto* service = world.CreateObject("ApplicationEventService")->AddComponent<ApplicationEventService>();
    Platform::SetFocus(false);
    Platform::SetFocus(false);  // a repeat is not a change
    Platform::SetFocus(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    world.Destroy(service->GetSceneObject());
    // Focus changes only after a step, so the test does not require the service to have
    // unsubscribed by the time Destroy returns.
    world.Step(0.016);
    // Focus was last true, so this is a real change: a service still subscribed would add a third
    // entry to heard.
    Platform::SetFocus(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, true})) << "unsubscribed when destroyed";
}

TEST_F(ApplicationEventServiceTest, AServiceThatNeverWokeDoesNotListen) {
    engine::SceneObject* inactive = world.CreateObject("Inactive");
    // Must come before AddComponent: on an active object the service would wake when added, as the
    // test above relies on.
    inactive->SetActive(false);
    inactive->AddComponent<ApplicationEventService>();
    Platform::SetFocus(false);
    EXPECT_TRUE(heard.empty());
    world.Destroy(inactive);
    world.Step(0.016);
}

}  // namespace
