/*
 * Checks the text and the preference wipe of the General panel, and the frame rate meter. The
 * panel tests copy the shipped template into the fixture's temporary resource root, start a run
 * and open the panel through the service's tool click, then read the text back from its input
 * field. The text comes from a static builder that reflects the platform state, so a test sets a
 * device profile or a reachability override before the text is built. The meter tests need no run:
 * they step a bare world by chosen frame lengths and read the rate or the drawn commands.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "DebugToolsFixture.h"
#include "debug_tools/panels/GeneralCheatPanel.h"
#include "debug_tools/panels/SimpleFpsMeter.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/ui/ImmediateGui.h"
#include "support/FreshProcess.h"

using namespace engine;
using debug_tools::CheatService;
using debug_tools::GeneralCheatPanel;
using debug_tools::SimpleFpsMeter;

namespace {

// getline drops each newline and gives no extra entry after a final one: "a\n\nb\n" becomes "a",
// "" and "b". Whether the last line is ended therefore cannot be seen here, and the test looks at
// the text's last character itself.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class GeneralCheatPanelTest : public debug_tools_test::DebugToolsFixture {
protected:
    // The base SetUp has to run first, as it creates the CheatPanels folder that the template is
    // copied into.
    void SetUp() override {
        DebugToolsFixture::SetUp();
        // The shipped panel template, in the test's resource root.
        std::filesystem::copy_file(_shipped / "CheatPanels" / "General.json", root / "CheatPanels" / "General.json");
    }
    void TearDown() override {
        DebugToolsFixture::TearDown();
    }
    // Gives null when no panel is open or the open one is of another type, so callers can assert
    // on it. The service must belong to the current run.
    GeneralCheatPanel* OpenGeneral(CheatService* service) {
        service->CheatToolClick("General");
        return dynamic_cast<GeneralCheatPanel*>(service->OpenedCheatPanel());
    }
    // Reads what the field shows and not what the builder returns, so a comparison also covers the
    // step from one to the other.
    const std::string& ShownText(GeneralCheatPanel* panel) const {
        return panel->GetSceneObject()->GetTransform().Find("AppInfo")->GetSceneObject()->GetComponent<InputField>()->GetText();
    }

private:
    // Initialised while the fixture is constructed, before SetUp points the resources at the
    // temporary root. Read any later, Root() would name the temporary folder and there would be no
    // template to copy.
    std::filesystem::path _shipped = Resources::Root();
};

TEST_F(GeneralCheatPanelTest, TheFactsComeInTheirOrderWithTheirLabelsEachLineEnded) {
    // The sides are chosen for easy results: 1600 / 2000 gives the ratio 0.8, and a height above
    // the width gives Portrait.
    DeviceProfile tablet;
    tablet.name = "test-tablet";
    tablet.model = "Test Tablet";
    tablet.screenWidth = 1600;
    tablet.screenHeight = 2000;
    tablet.androidApiLevel = 33;
    ASSERT_TRUE(Platform::SetDeviceProfile(tablet));
    Platform::SetReachabilityOverride(NetworkReachability::ViaLocalAreaNetwork);

    const std::string text = GeneralCheatPanel::BuildAppInfo();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    const std::vector<std::string> lines = Lines(text);
    // One prefix for each line, in order. The empty entries stand for the blank lines between the
    // three sections.
    const std::vector<std::string> labels = {
        ">>>APPLICATION INFO:", "AppId = ", "version = ", "oryxVersion =", "systemLanguage = ", "OS = ",
        "companyName = ", "productName = ", "InternetActive = ", "buildGUID = ", "installMode = ",
        "installerName = ", "", ">>>SYSTEM INFO:", "batteryLevel = ", "batteryStatus = ", "deviceModel = ",
        "deviceType = ", "deviceName = ", "operatingSystem = ", "processorCount = ", "npotSupport = ",
        "processorFrequency = ", "deviceUniqueIdentifier = ", "unsupportedIdentifier = n/a",
        "Android SDK level = ", "", ">>>VIDEO INFO:", "ScreenResolution = ", "AspectRatio = ",
        "ScreenOrientation = ", "graphicsUVStartsAtTop = ", "graphicsDeviceName = ", "graphicsDeviceType = ",
        "graphicsMemorySize = ", "graphicsDeviceID = "};
    ASSERT_EQ(lines.size(), labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // rfind with position 0 can match only at the start of the line, so this is a prefix test.
        // An empty label matches any line, which is why blank lines get a check of their own.
        EXPECT_EQ(lines[i].rfind(labels[i], 0), 0u) << "line " << i << ": " << lines[i];
        if (labels[i].empty()) {
            EXPECT_TRUE(lines[i].empty()) << "line " << i;
        }
    }
    // Whole lines whose values follow from the profile and override set above. They are looked up
    // anywhere in the text, since the loop before has settled the order.
    const std::vector<std::string> values = {
        "AppId = com.quillfable.pavlette", "InternetActive = ViaLocalAreaNetwork", "deviceModel = Test Tablet",
        "deviceUniqueIdentifier = " + Platform::DeviceUniqueIdentifier(), "Android SDK level = 33",
        "ScreenResolution = 1600x2000", "AspectRatio = 0.8", "ScreenOrientation = Portrait",
        "graphicsUVStartsAtTop = True"};
    for (const std::string& line : values)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST_F(GeneralCheatPanelTest, TheTextIsBuiltEachTimeThePanelIsShownInAReadOnlyField) {
    CheatService* service = StartRun();
    service->Enable();  // panels open on the visible canvas
    GeneralCheatPanel* panel = OpenGeneral(service);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ShownText(panel), GeneralCheatPanel::BuildAppInfo());
    EXPECT_TRUE(panel->GetSceneObject()->GetTransform().Find("AppInfo")->GetSceneObject()->GetComponent<InputField>()->readOnly);

    // The same panel object is closed and opened again; one that built its text only once would
    // keep that of its first opening.
    Platform::SetReachabilityOverride(NetworkReachability::NotReachable);
    panel->Close();
    panel->Open();
    EXPECT_NE(ShownText(panel).find("InternetActive = NotReachable\n"), std::string::npos);
}

TEST_F(GeneralCheatPanelTest, KillPrefsWipesEveryPreferenceSoTheToolsAreOffAfterTheNextStart) {
    TrustThisDevice(true);  // even where the state would survive
    // Stored before the run starts, so that the service comes up enabled from the saved state.
    Preferences::SetInt(std::string(CheatService::CHEAT_SERVICE_PREFS_KEY), 1);
    CheatService* service = StartRun();
    ASSERT_TRUE(service->IsEnabled());
    Preferences::SetInt("unlock_hat", 1);
    Preferences::SetString("name", "Pav");
    OpenGeneral(service)->Invoke("KillPrefs");  // as its button calls it
    EXPECT_FALSE(Preferences::HasKey("unlock_hat"));
    EXPECT_FALSE(Preferences::HasKey("name"));
    EXPECT_FALSE(Preferences::HasKey(std::string(CheatService::CHEAT_SERVICE_PREFS_KEY)));
    // The device is still trusted, so the wiped state is what leaves the tools off. The old
    // service went with its run, hence the new pointer.
    service = StartRun();
    EXPECT_FALSE(service->IsEnabled());
}

class SimpleFpsMeterTest : public test::FreshProcess {};

TEST_F(SimpleFpsMeterTest, TheRateIsOneOverTheLastFrameTruncated) {
    RegisterEngineClasses();
    debug_tools::RegisterDebugToolsClasses();
    World world;
    auto* meter = world.CreateObject("Fps")->AddComponent<SimpleFpsMeter>();
    struct Case {
        double frame;
        int fps;
    };
    // The fraction is cut off, not rounded: 1 / 0.016 is 62.5 and gives 62, 1 / 0.03 is 33.3 and
    // gives 33, and a two-second frame gives 0.5 and so 0.
    for (Case c : {Case{0.016, 62}, Case{0.02, 50}, Case{0.03, 33}, Case{0.25, 4}, Case{2.0, 0}}) {
        world.Step(c.frame);
        EXPECT_EQ(meter->Fps(), c.fps) << c.frame;
    }
    world.Step(0);  // a frame of no length keeps the last value
    EXPECT_EQ(meter->Fps(), 0);
    // The value kept above was 0, which a meter that resets itself would show as well. Repeating
    // it after a 0.1 s frame, with 10 to keep, tells the two apart.
    world.Step(0.1);
    world.Step(0);
    EXPECT_EQ(meter->Fps(), 10);
}

TEST_F(SimpleFpsMeterTest, TheLabelIsAnEighthOfTheWidthSquareInTheTopLeftCorner) {
    RegisterEngineClasses();
    debug_tools::RegisterDebugToolsClasses();
    World world;
    auto* meter = world.CreateObject("Fps")->AddComponent<SimpleFpsMeter>();
    world.Step(0.02);
    ImmediateGui::RunPass({});
    std::vector<GuiCommand> commands = ImmediateGui::TakeCommands();
    ASSERT_EQ(commands.size(), 1u);
    const GuiCommand& label = commands[0];
    EXPECT_EQ(label.text, "50");
    ASSERT_EQ(Platform::ScreenWidth(), 1080);  // the default phone
    EXPECT_EQ(label.rect.x, 0);
    EXPECT_EQ(label.rect.y, 0);
    // 1080 / 8 is 135, and the font size of 60 is 1080 / 18. The 720 wide screen below keeps the
    // same proportions with 90 and 40.
    EXPECT_EQ(label.rect.width, 135);
    EXPECT_EQ(label.rect.height, 135);
    EXPECT_EQ(label.style.fontSize, 60);
    EXPECT_TRUE(label.style.bold);
    EXPECT_EQ(label.style.alignment, TextAnchor::MiddleLeft);
    EXPECT_EQ(label.style.margin, 0);
    EXPECT_EQ(label.style.paddingLeft + label.style.paddingTop, 0);
    EXPECT_EQ(label.style.background, ImmediateGui::BoxStyle().background);  // a copy of the box style

    // TakeCommands has already emptied the list, so a command found after this pass could come
    // only from the disabled meter.
    meter->SetEnabled(false);
    ImmediateGui::RunPass({});
    EXPECT_TRUE(ImmediateGui::TakeCommands().empty());
    EXPECT_EQ(SimpleFpsMeter::LabelRect(720).width, 90);
    EXPECT_EQ(SimpleFpsMeter::LabelStyle(720).fontSize, 40);
}

}  // namespace
