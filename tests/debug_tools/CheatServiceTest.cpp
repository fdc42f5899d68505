/*
 * Plays whole runs of the cheat tools: who may switch them on, which tool buttons the lists
 * produce and which panel a click opens. StartRun from the fixture builds the scene and returns
 * its service, and calling it again acts as a restart, with the stored state carried over. Device
 * trust, tool lists and panel templates must therefore be set up before StartRun. After that the
 * tests tap the hidden button or click tool buttons, step a frame where objects have to disappear,
 * and look at the service, the scene and the log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "DebugToolsFixture.h"
#include "debug_tools/BaseCheatPanel.h"
#include "debug_tools/BtnCheatTool.h"
#include "debug_tools/CheatBtnForTrustedDevice.h"
#include "debug_tools/CheatService.h"
#include "engine/core/ClassRegistry.h"
#include "engine/ui/PointerEventData.h"

using namespace engine;
using debug_tools::BaseCheatPanel;
using debug_tools::BtnCheatTool;
using debug_tools::CheatBtnForTrustedDevice;
using debug_tools::CheatService;

namespace {

// A service a panel asks for, to see that panels are made through the container.
struct PanelProbeService {
    int value = 42;
};

// Asks for a service by injection, so a panel whose pointer is set must have been made through the
// container.
class ProbeCheatPanel : public BaseCheatPanel {
    ENGINE_CLASS(ProbeCheatPanel, BaseCheatPanel)
public:
    PanelProbeService* service = nullptr;

private:
    static void Reflect(ClassBuilder<ProbeCheatPanel>& b) { b.Inject("service", &ProbeCheatPanel::service); }
};

class CheatServiceTest : public debug_tools_test::DebugToolsFixture {
protected:
    void SetUp() override {
        // The fixture's own set-up runs first, and the probe class is added before a test can load
        // a template that names it.
        DebugToolsFixture::SetUp();
        ClassRegistry::Add<ProbeCheatPanel>();
    }
    // The button is looked up at each call, so no pointer from an earlier run is kept after a
    // restart.
    CheatBtnForTrustedDevice* HiddenButton() const { return Find("Hidden")->GetComponent<CheatBtnForTrustedDevice>(); }
    void Tap(int times) {
        PointerEventData event;
        for (int i = 0; i < times; ++i) HiddenButton()->OnPointerClick(event);
    }
    // The tool buttons made from the lists, in their order under the tool bar (not the template).
    std::vector<BtnCheatTool*> ToolButtons() const {
        std::vector<BtnCheatTool*> out;
        for (Transform* child : Find("Canvas/ToolBar")->GetTransform().Children()) {
            auto* b = child->GetSceneObject()->GetComponent<BtnCheatTool>();
            // ActiveSelf reads the object's own flag, so the hidden template is left out while the
            // buttons still count when the tool bar is closed.
            if (b && child->GetSceneObject()->ActiveSelf()) out.push_back(b);
        }
        return out;
    }
    std::vector<std::string> ToolIds() const {
        std::vector<std::string> ids;
        for (BtnCheatTool* b : ToolButtons()) ids.push_back(b->CheatPanelId());
        return ids;
    }
};

TEST_F(CheatServiceTest, ADevelopmentBuildShowsTheCanvasWhateverThePreferenceSays) {
    TrustThisDevice(false);
    // The device is untrusted, so it is the development build alone that switches the tools on
    // here.
    CheatService::SetDevelopmentBuildOverride(true);
    CheatService* service = StartRun();
    EXPECT_TRUE(service->IsEnabled());
    EXPECT_TRUE(Find("Canvas")->ActiveSelf());
    // The enabled state is also written to the preferences, not just applied to this run.
    EXPECT_EQ(StoredState(), 1);
    EXPECT_FALSE(Find("Canvas/ToolBar")->ActiveSelf());  // the bar itself starts closed
}

TEST_F(CheatServiceTest, OnATrustedDeviceSixTapsSwitchTheToolsAndTheStateSurvivesRestarts) {
    TrustThisDevice(true);
    CheatService* service = StartRun();
    ASSERT_TRUE(HiddenButton()->IsSupported());
    EXPECT_FALSE(service->IsEnabled());  // nothing stored yet
    EXPECT_FALSE(Find("Canvas")->ActiveSelf());

    Tap(6);
    EXPECT_TRUE(service->IsEnabled());
    EXPECT_EQ(StoredState(), 1);
    // The second run starts from the stored 1, where the first found nothing stored and began
    // switched off.
    service = StartRun();
    EXPECT_TRUE(service->IsEnabled()) << "a trusted device keeps the tools on";
    EXPECT_TRUE(Find("Canvas")->ActiveSelf());

    Tap(6);
    EXPECT_FALSE(service->IsEnabled());
    service = StartRun();
    EXPECT_FALSE(service->IsEnabled()) << "and keeps them off";
    EXPECT_EQ(StoredState(), 0);
}

TEST_F(CheatServiceTest, TheSixthTapTogglesAndOnlyTheSixth) {
    TrustThisDevice(true);
    CheatService* service = StartRun();
    Tap(5);
    EXPECT_FALSE(service->IsEnabled());
    EXPECT_EQ(HiddenButton()->ClicksCount(), 5);
    Tap(1);
    EXPECT_TRUE(service->IsEnabled());
    // The count returns to 0 with the toggle, so switching back takes six more taps: five leave
    // the tools on and the next turns them off.
    EXPECT_EQ(HiddenButton()->ClicksCount(), 0);
    Tap(5);
    EXPECT_TRUE(service->IsEnabled());
    Tap(1);
    EXPECT_FALSE(service->IsEnabled());
}

TEST_F(CheatServiceTest, OnAnUntrustedDeviceTapsDoNothingAndAnEnabledStateIsClearedAtTheNextStart) {
    TrustThisDevice(false);
    CheatService* service = StartRun();
    ASSERT_FALSE(HiddenButton()->IsSupported());
    Tap(12);
    EXPECT_FALSE(service->IsEnabled());
    EXPECT_EQ(HiddenButton()->ClicksCount(), 0);

    // Toggle itself does not ask whether the device is trusted. The stored 1 lasts until the next
    // start, which sets it back to 0.
    service->Toggle();  // as the gesture code does
    EXPECT_TRUE(service->IsEnabled());
    EXPECT_EQ(StoredState(), 1);
    service = StartRun();
    EXPECT_FALSE(service->IsEnabled());
    EXPECT_EQ(StoredState(), 0);
}

TEST_F(CheatServiceTest, ADeviceIdentifierThatCannotBeReadCountsAsUntrusted) {
    debug_tools::TrustedDevicesData::ReadDeviceId = []() -> std::string { throw std::runtime_error("no id"); };
    // An enabled state is stored first, so that the run has something to clear when the device
    // cannot be recognised.
    Preferences::SetInt(std::string(CheatService::CHEAT_SERVICE_PREFS_KEY), 1);
    CheatService* service = StartRun();
    EXPECT_FALSE(service->IsEnabled());
    EXPECT_EQ(StoredState(), 0);
    EXPECT_FALSE(HiddenButton()->IsSupported());
    // The exception goes no further than the lookup: it becomes a warning, and the run carries on
    // as on an untrusted device.
    EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>{"Tovel(BootStrapper): Device not recognized",
                                                                       "Tovel(BootStrapper): Device not recognized"}));
}

TEST_F(CheatServiceTest, ToolListsAreSortedByOrderAndConcatenatedWithDuplicatesKept) {
    // The files are written out of order on purpose. Orders 1, 2 and 7 give General and Ads, then
    // Ads and Consent, then nothing, so Ads appears twice.
    WriteToolList("Second", 2, R"(["Ads", "Consent"])");
    WriteToolList("First", 1, R"(["General", "Ads"])");
    WriteToolList("Last", 7, "[]");
    StartRun();
    EXPECT_EQ(ToolIds(), (std::vector<std::string>{"General", "Ads", "Ads", "Consent"}));
    for (BtnCheatTool* b : ToolButtons())
        EXPECT_EQ(b->GetComponent<Text>()->GetText(), b->CheatPanelId());
    EXPECT_FALSE(Find("Canvas/ToolBar/BtnCheatTool")->ActiveSelf());  // the template is hidden
    EXPECT_FALSE(Find("Canvas/ToolBar")->ActiveSelf());
}

TEST_F(CheatServiceTest, ABrokenToolListIsReportedAndTheOthersStillMakeButtons) {
    WriteToolList("Good", 1, R"(["General"])");
    WriteResource("CheatPanels/Broken.asset", R"({"_order": "first", "_cheatToolList": ["Ads"]})");
    StartRun();
    // The broken list is dropped as a whole: its Ads entry makes no button although that field is
    // well formed.
    EXPECT_EQ(ToolIds(), std::vector<std::string>{"General"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.asset: field '_order' must be a whole number"));
}

TEST_F(CheatServiceTest, OnePanelIsOpenAtATimeAndEveryClickClosesTheToolBar) {
    // The third id has no template, which is used at the end to see what a click does when its
    // panel cannot be made.
    WriteToolList("Tools", 0, R"(["First", "Second", "Missing"])");
    WritePanel("First", "ProbeCheatPanel");
    WritePanel("Second");
    PanelProbeService probe;
    CheatService* service = StartRun([&](DiContainer& c) { c.Bind<PanelProbeService>().FromInstance(&probe); });
    // The tool bar lies under the canvas, so the tools are enabled before the bar is opened.
    service->Enable();
    service->OpenToolBar();
    ASSERT_TRUE(Find("Canvas/ToolBar")->ActiveSelf());

    PointerEventData click;
    ToolButtons().at(0)->OnPointerClick(click);
    auto* first = dynamic_cast<ProbeCheatPanel*>(service->OpenedCheatPanel());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->service, &probe) << "made through the container";
    EXPECT_TRUE(first->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(first->GetSceneObject()->Parent(), Find("Canvas/Panels"));
    EXPECT_FALSE(Find("Canvas/ToolBar")->ActiveSelf());
    // A handle gives null once its object is destroyed, so it can still be asked after the panel
    // is gone, unlike the raw pointer.
    Handle<Component> firstHandle(first);

    service->OpenToolBar();
    ToolButtons().at(1)->OnPointerClick(click);
    // The frame lets the removal of the old panel finish before the handle and the child count are
    // read.
    Step();
    EXPECT_EQ(firstHandle.Get(), nullptr) << "the first panel is destroyed";
    ASSERT_NE(service->OpenedCheatPanel(), nullptr);
    Handle<Component> second(service->OpenedCheatPanel());
    EXPECT_EQ(Find("Canvas/Panels")->GetTransform().ChildCount(), 1);

    service->OpenToolBar();
    ToolButtons().at(2)->OnPointerClick(click);  // no template of that name
    Step();
    // The previous panel is closed even though no new one could be made, so nothing stays open and
    // no error is logged.
    EXPECT_EQ(service->OpenedCheatPanel(), nullptr);
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_FALSE(Find("Canvas/ToolBar")->ActiveSelf());
    EXPECT_EQ(Find("Canvas/Panels")->GetTransform().ChildCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CheatServiceTest, APanelClosesItselfAndTheNextClickStillOpensOne) {
    WritePanel("First");
    CheatService* service = StartRun();
    // The service is called directly here, without a tool button or an open tool bar.
    service->CheatToolClick("First");
    BaseCheatPanel* panel = service->OpenedCheatPanel();
    ASSERT_NE(panel, nullptr);
    // Closing only deactivates the panel, so its object can still be read on the next line.
    panel->Invoke("Close");  // its close button
    EXPECT_FALSE(panel->GetSceneObject()->ActiveSelf());
    service->CheatToolClick("First");
    Step();
    ASSERT_NE(service->OpenedCheatPanel(), nullptr);
    EXPECT_TRUE(service->OpenedCheatPanel()->GetSceneObject()->ActiveSelf());
    // The closed panel was still a child of the panels object. A count of one shows that opening
    // the next removed it.
    EXPECT_EQ(Find("Canvas/Panels")->GetTransform().ChildCount(), 1);
}

TEST_F(CheatServiceTest, PanelIdsThatClimbOutOfTheFolderOpenNothing) {
    // The template is valid and lies one level above the panels folder, so a null panel means that
    // the id was refused, not that the file was missing or broken.
    WriteResource("Outside.json", R"({"objects": [{"name": "Outside", "components": [{"type": "BaseCheatPanel"}]}]})");
    CheatService* service = StartRun();
    // Besides the climbing path, an empty id and an absolute path must open nothing as well.
    for (const char* id : {"../Outside", "", "/etc/passwd"}) {
        service->CheatToolClick(id);
        EXPECT_EQ(service->OpenedCheatPanel(), nullptr) << id;
    }
}

}  // namespace
