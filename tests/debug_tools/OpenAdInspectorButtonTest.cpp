/*
 * Checks that the inspector button of the shipped ads panel opens the ad inspector, both with the
 * ads SDK started and without. The panel template is instantiated in a bare world, the button is
 * pressed through its click event, and the simulated ad world's journal shows whether the call
 * arrived. Opening and its completion take simulated frames and worker time, so the tests run a
 * few frames before they look at the outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "debug_tools/DebugToolsClasses.h"
#include "debug_tools/panels/OpenAdInspectorButton.h"
#include "engine/EngineClasses.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "sdk/gma/MobileAds.h"
#include "sdk/ump/ConsentInformation.h"
#include "sdk/world/AdWorld.h"
#include "support/FreshProcess.h"

using namespace engine;
using sdk::world::AdWorld;

namespace {

class OpenAdInspectorButtonTest : public test::FreshProcess {
protected:
    void SetUp() override {
        RegisterEngineClasses();
        debug_tools::RegisterDebugToolsClasses();
        sdk::ump::ConsentInformation::Reset();
        AdWorld::Instance().ClearJournal();
    }
    void TearDown() override {
        AdWorld::Instance().WaitWorkerIdle();
    }
    // The added half rounds to the nearest frame, so a quotient just under a whole number does not
    // lose one: 0.2 s gives 4 frames and 1.0 s gives 20.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) world.Step(0.05);
        AdWorld::Instance().WaitWorkerIdle();
    }
    // The shipped ads panel's inspector button.
    Button* ShippedButton() {
        SceneObject* panel = world.Instantiate(*SceneFile::LoadTemplate(world, "CheatPanels/Ads"));
        SceneObject* o = panel->GetTransform().Find("BtnAdInspector")->GetSceneObject();
        EXPECT_NE(o->GetComponent<debug_tools::OpenAdInspectorButton>(), nullptr);
        world.Step(0.02);  // it starts
        return o->GetComponent<Button>();
    }
    // Counts calls made since SetUp cleared the journal. A call is entered even when no inspector
    // comes up, so tests check IsInspectorUp separately.
    static int InspectorCalls() {
        const std::vector<std::string> journal = AdWorld::Instance().Journal();
        return static_cast<int>(std::count(journal.begin(), journal.end(), "gma.MobileAds.OpenAdInspector"));
    }

    World world;
    LogCapture log;
};

TEST_F(OpenAdInspectorButtonTest, APressOpensTheInspectorOnceTheSdkHasStarted) {
    sdk::gma::MobileAds::Initialize(nullptr);
    Run(1.0);
    ASSERT_TRUE(sdk::gma::MobileAds::IsInitialized());
    Button* button = ShippedButton();
    button->onClick.Invoke();
    EXPECT_EQ(InspectorCalls(), 1);
    EXPECT_TRUE(AdWorld::Instance().IsInspectorUp());
    AdWorld::Instance().CloseInspector();
    Run(0.2);  // the completion comes and is ignored
    EXPECT_FALSE(AdWorld::Instance().IsInspectorUp());
}

TEST_F(OpenAdInspectorButtonTest, TheErrorOfAnSdkNotStartedIsIgnored) {
    Button* button = ShippedButton();
    button->onClick.Invoke();
    // Gives the failure time to arrive, so that the check for logged errors comes after it.
    Run(0.2);
    EXPECT_EQ(InspectorCalls(), 1);
    EXPECT_FALSE(AdWorld::Instance().IsInspectorUp());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(OpenAdInspectorButtonTest, WithoutAButtonTheComponentStillOpensItWhenCalled) {
    // This object has no Button, so the component must start without one, and the operation is
    // called by name.
    auto* alone = world.CreateObject("Alone")->AddComponent<debug_tools::OpenAdInspectorButton>();
    world.Step(0.02);
    alone->Invoke("OnClick");
    EXPECT_EQ(InspectorCalls(), 1);
}

}  // namespace
