// The consent panel on the real consent service and its UMP back end, against the simulated ad world.
#include <gtest/gtest.h>

#include "support/FreshProcess.h"
#include "support/UntaggedConsent.h"

#include <functional>
#include <string>

#include "consent/ConsentImplementation.h"
#include "consent/ConsentService.h"
#include "consent/IConsentImplementation.h"
#include "consent/IConsentService.h"
#include "consent/IConsentServiceDebug.h"
#include "debug_tools/DebugToolsClasses.h"
#include "debug_tools/panels/ConsentCheatPanel.h"
#include "engine/EngineClasses.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/di/DiContainer.h"
#include "engine/di/RegisterDiClasses.h"
#include "engine/log/Log.h"
#include "sdk/ump/ConsentInformation.h"
#include "sdk/world/AdWorld.h"
#include "shell/runtime/GlobalRoutinePlayer.h"
#include "shell/runtime/IMainThreadExecutor.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"

using namespace engine;
using debug_tools::ConsentCheatPanel;
using sdk::world::AdWorld;

namespace {

// Length of one simulated frame in seconds. Twenty of these make one second, which the frame count
// in the refresh test relies on.
constexpr double FRAME = 0.05;

class ConsentCheatPanelTest : public test::FreshProcess {
protected:
    test::UntaggedConsent untagged;  // the panel drives the form of the untagged flow
    void SetUp() override {
        RegisterEngineClasses();
        RegisterDiClasses();
        debug_tools::RegisterDebugToolsClasses();
        sdk::ump::ConsentInformation::Reset();
        sdk::world::AdWorldDescription d = sdk::world::AdWorldDescription::Default();
        d.consent.required = true;
        // With no answer set in the description, a raised form stays up until a test calls
        // AnswerConsentForm.
        d.consent.answer.reset();  // the test answers the form
        AdWorld::Instance().SetDescription(d);
    }
    void TearDown() override {
        // Lets the ad world's worker finish before the consent state is cleared, so late work
        // cannot write to it afterwards. TearDown also runs before the fixture's members are
        // destroyed, so the world and container still exist while the worker ends.
        AdWorld::Instance().WaitWorkerIdle();
        sdk::ump::ConsentInformation::Reset();
    }
    // Binds the consent service over its real back end. The bindings must all be made before
    // CompleteInstallation, and the initialize pass comes last because it works on what was
    // installed. Call it before Open or Backend.
    void Install() {
        container.Bind<shell::GlobalRoutinePlayer>().FromNewComponentOnNewObject();
        container.Bind<shell::IMainThreadExecutor>().To<shell::OryxMainThreadDispatcher>().FromNewComponentOnNewObject();
        container.Bind<consent::ConsentImplementation>();
        container
            .BindInterfacesAndSelfTo<consent::ConsentService, consent::IConsentService, consent::IConsentServiceDebug,
                                     IInitializable>()
            .NonLazy();
        container.CompleteInstallation();
        container.RunInitializePass();
    }
    // Instantiates through the container, not the world, so that the panel can be given its
    // services. The single frame lets the panel start before a test reads its views.
    ConsentCheatPanel* Open(DiContainer& c) {
        SceneObject* copy = c.InstantiateTemplate(*SceneFile::LoadTemplate(world, "CheatPanels/Consent"));
        world.Step(FRAME);
        return copy->GetComponent<ConsentCheatPanel>();
    }
    // Steps simulated time, not real time, until the condition holds. It is asked before each
    // frame, so one that already holds costs no frame, and once more at the end, so the last frame
    // counts too. The default limit comes to about 600 frames.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds = 30) {
        for (double t = 0; t < maxSeconds; t += FRAME) {
            if (done()) return true;
            world.Step(FRAME);
        }
        return done();
    }
    // The path is relative to the panel's own object and must exist, since the result of Find is
    // used at once.
    static SceneObject* Part(ConsentCheatPanel* panel, const char* path) {
        return panel->GetSceneObject()->GetTransform().Find(path)->GetSceneObject();
    }
    static std::string Status(ConsentCheatPanel* panel) {
        return Part(panel, "ActiveView/Status/Text")->GetComponent<Text>()->GetText();
    }
    consent::IConsentImplementation* Backend() { return container.Resolve<consent::IConsentServiceDebug>()->Implementation(); }
    // Reads the state out of the status text, so it depends on that exact wording.
    bool FormLoaded() { return Backend()->DebugStatus().find("LOADED: True") != std::string::npos; }
    // Compares whole lines, prefix included, and adds 1 for each match. The count covers what was
    // logged since the last log.Clear().
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : log.Texts(LogLevel::Info)) n += l == "AdmobConsentManager - " + line;
        return n;
    }

    // Declared before the container, which is built on it; members are destroyed in reverse order,
    // so the container goes first.
    World world;
    DiContainer container{world};
    LogCapture log;
};

TEST_F(ConsentCheatPanelTest, TheStatusIsTheStoresNeedThenTheBackEndsAndIsRefreshedEverySecond) {
    Install();
    ConsentCheatPanel* panel = Open(container);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Part(panel, "ActiveView")->ActiveSelf());
    EXPECT_FALSE(Part(panel, "UnactiveView")->ActiveSelf());
    EXPECT_EQ(Status(panel), "IsNeedForThisStore: True\n" + Backend()->DebugStatus() + "\n");

    ASSERT_TRUE(StepUntil([&] { return FormLoaded(); }));
    // The expected text is taken in the frame where the form turns out to be loaded, while the
    // panel still shows what it wrote earlier.
    const std::string loaded = "IsNeedForThisStore: True\n" + Backend()->DebugStatus() + "\n";
    EXPECT_NE(Status(panel), loaded) << "not refreshed before its second is up";
    // 21 frames of 0.05 s are 1.05 s, so a one-second refresh falls within them wherever its
    // period began.
    for (int i = 0; i < 21; ++i) world.Step(FRAME);
    EXPECT_EQ(Status(panel), loaded);
}

TEST_F(ConsentCheatPanelTest, TheButtonsDriveTheBackEnd) {
    Install();
    ConsentCheatPanel* panel = Open(container);
    ASSERT_TRUE(StepUntil([&] { return FormLoaded(); }));
    // Gets a form raised during startup out of the way. The wait that follows also needs a form to
    // be loaded again, so that the show operations have one to work with.
    if (AdWorld::Instance().IsConsentFormUp()) AdWorld::Instance().AnswerConsentForm(sdk::world::ConsentAnswer::Decline);
    ASSERT_TRUE(StepUntil([&] { return !AdWorld::Instance().IsConsentFormUp() && FormLoaded(); }));
    log.Clear();

    struct Case {
        const char* operation;
        const char* logged;
        int count;  // of that line so far
    };
    // The counts add up over the loop, so the order of the cases matters: Revoke logs the second
    // ShowConsentForm and Reset the second UpdateConsentInfo.
    for (Case c : {Case{"OnClick_Update", "UpdateConsentInfo", 1}, Case{"OnClick_LoadForm", "LoadConsentForm", 1},
                   Case{"OnClick_ShowForm", "ShowConsentForm", 1}, Case{"OnClick_Revoke", "ShowConsentForm", 2},
                   Case{"OnClick_Reset", "UpdateConsentInfo", 2}}) {
        panel->Invoke(c.operation);  // as its button calls it
        EXPECT_EQ(Count(c.logged), c.count) << c.operation;
    }
    EXPECT_NE(Backend()->DebugStatus().find("ConsentStatus: Unknown"), std::string::npos) << "the reset forgot the status";
}

// A consent service without a back end.
class NoBackend : public consent::IConsentServiceDebug {
public:
    consent::IConsentImplementation* Implementation() const override { return nullptr; }
};

TEST_F(ConsentCheatPanelTest, WithoutABackEndThePlaceholderShowsAndTheButtonsDoNothing) {
    NoBackend none;
    // Binds just the debug interface in place of calling Install, so the panel finds a service
    // whose back end is null.
    container.Bind<consent::IConsentServiceDebug>().FromInstance(&none);
    container.CompleteInstallation();
    LogCapture quiet;
    ConsentCheatPanel* panel = Open(container);
    // Cleared once the panel is open, so the journal holds just what the button calls and the
    // later refresh cause.
    AdWorld::Instance().ClearJournal();
    EXPECT_FALSE(Part(panel, "ActiveView")->ActiveSelf());
    EXPECT_TRUE(Part(panel, "UnactiveView")->ActiveSelf());
    for (const char* op : {"OnClick_Reset", "OnClick_Revoke", "OnClick_Update", "OnClick_LoadForm", "OnClick_ShowForm"})
        panel->Invoke(op);
    // One long frame passes the refresh second, so the periodic refresh has to cope with a null
    // back end too.
    world.Step(1.1);
    EXPECT_TRUE(AdWorld::Instance().Journal().empty());
    EXPECT_TRUE(Part(panel, "UnactiveView")->ActiveSelf());
}

}  // namespace
