/*
 * Checks the simulated devices: the built-in profiles, the choice of one at start, the validation
 * of hand-made ones and the size of the window that shows them. A profile becomes active through
 * Platform::SetDeviceProfile, by name or as a value, and Platform's screen queries then answer
 * from it. A refused profile must leave the active one alone and log why. The environment variable
 * that picks the first profile is cleared around each test, so the expected default does not
 * depend on the shell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/log/Log.h"
#include "engine/platform/DeviceProfiles.h"
#include "engine/platform/Platform.h"
#include "support/FreshProcess.h"

using engine::DeviceProfile;
using engine::DeviceProfiles;
using engine::LogCapture;
using engine::LogLevel;
using engine::PermissionState;
using engine::Platform;
using engine::Rect;
using engine::ScreenOrientation;
using engine::WindowSize;

class DeviceProfilesTest : public test::FreshProcess {
protected:
    void SetUp() override {
        unsetenv("PAVLETTE_DEVICE_PROFILE");
    }
    void TearDown() override {
        unsetenv("PAVLETTE_DEVICE_PROFILE");
    }
};

struct ProfileCase {
    const char* name;
    int width, height;
    float dpi;
    // Rect takes x, y, width and height. For "phone-notch", y = 60 is the bottom inset, and 2400 -
    // 60 - 2230 = 110 pixels are left for the top one.
    Rect safeArea;  // pixels, origin bottom left
    // 0 on the desktop profile, which has no Android level.
    int apiLevel;
    ScreenOrientation orientation;
    bool mobile;
};

TEST_F(DeviceProfilesTest, BuiltInProfilesDescribeTheirScreens) {
    const ProfileCase cases[] = {
        {"phone-notch", 1080, 2400, 420, Rect(0, 60, 1080, 2230), 33, ScreenOrientation::Portrait, true},
        {"phone", 1080, 1920, 400, Rect(0, 0, 1080, 1920), 30, ScreenOrientation::Portrait, true},
        {"tablet", 1536, 2048, 264, Rect(0, 0, 1536, 2048), 31, ScreenOrientation::Portrait, true},
        {"desktop", 1280, 720, 96, Rect(0, 0, 1280, 720), 0, ScreenOrientation::Landscape, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An assertion and not an expectation, because after a refusal the checks below would be
        // reading the profile of the row before.
        ASSERT_TRUE(Platform::SetDeviceProfile(c.name));
        EXPECT_EQ(Platform::ActiveDeviceProfile().name, c.name);
        EXPECT_EQ(Platform::ScreenWidth(), c.width);
        EXPECT_EQ(Platform::ScreenHeight(), c.height);
        EXPECT_FLOAT_EQ(Platform::Dpi(), c.dpi);
        EXPECT_EQ(Platform::SafeArea(), c.safeArea);
        EXPECT_EQ(Platform::AndroidApiLevel(), c.apiLevel);
        EXPECT_EQ(Platform::Orientation(), c.orientation);
        EXPECT_EQ(Platform::IsMobilePlatform(), c.mobile);
        // Built-in profiles must pass the same validation as hand-made ones.
        EXPECT_EQ(DeviceProfiles::Validate(Platform::ActiveDeviceProfile()), "");
    }
}

TEST_F(DeviceProfilesTest, PhoneIsTheDefaultAndTheStartChoiceComesFromTheEnvironment) {
    EXPECT_EQ(Platform::ActiveDeviceProfile().name, "phone");
    EXPECT_EQ(DeviceProfiles::Default().name, "phone");

    setenv("PAVLETTE_DEVICE_PROFILE", "tablet", 1);
    // The variable counts only for the choice made at start, so each new value needs a restart
    // before it shows.
    RestartProcess();
    EXPECT_EQ(Platform::ScreenWidth(), 1536);

    setenv("PAVLETTE_DEVICE_PROFILE", "toaster", 1);
    RestartProcess();
    // The capture begins after the restart and still has to see the warning, so the variable is
    // expected to be read on the first query, not during the restart.
    LogCapture log;
    EXPECT_EQ(Platform::ActiveDeviceProfile().name, "phone");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown device profile: toaster"));
}

TEST_F(DeviceProfilesTest, UnknownNameIsRefusedAndTheProfileStays) {
    // "tablet" is not the default, so falling back to the default after a refusal would be
    // noticed.
    ASSERT_TRUE(Platform::SetDeviceProfile("tablet"));
    LogCapture log;
    EXPECT_FALSE(Platform::SetDeviceProfile("watch"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown device profile: watch"));
    EXPECT_EQ(Platform::ActiveDeviceProfile().name, "tablet");
    EXPECT_FALSE(DeviceProfiles::Find("").has_value());
}

TEST_F(DeviceProfilesTest, HandMadeLandscapeProfileWithLeftNotch) {
    DeviceProfile profile;
    profile.name = "landscape-notch";
    profile.screenWidth = 2400;
    profile.screenHeight = 1080;
    profile.insetLeft = 90;
    profile.orientation = ScreenOrientation::Landscape;
    ASSERT_TRUE(Platform::SetDeviceProfile(profile));
    // Only the left inset is set: the area starts at x = 90 and is 2400 - 90 = 2310 wide, with the
    // full height kept.
    EXPECT_EQ(Platform::SafeArea(), Rect(90, 0, 2310, 1080));
    EXPECT_EQ(Platform::Orientation(), ScreenOrientation::Landscape);
}

TEST_F(DeviceProfilesTest, InvalidProfilesAreRejectedWithTheField) {
    struct BadCase {
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*spoil)(DeviceProfile&);
        const char* reason;
    };
    // Each row spoils one thing in a default profile, so the rows rest on its defaults: a valid
    // portrait screen, at most 1080 wide and 1920 high. Changing those defaults can turn a bad row
    // into a valid one. The NaN row needs care in the validation, since NaN <= 0 is false and a
    // plain test for "not positive" would let it through.
    const BadCase cases[] = {
        {[](DeviceProfile& p) { p.name.clear(); }, "name is empty"},
        {[](DeviceProfile& p) { p.screenWidth = 0; }, "screenWidth and screenHeight must be positive"},
        {[](DeviceProfile& p) { p.screenHeight = -5; }, "screenWidth and screenHeight must be positive"},
        {[](DeviceProfile& p) { p.dpi = 0; }, "dpi must be positive"},
        {[](DeviceProfile& p) { p.dpi = std::numeric_limits<float>::quiet_NaN(); }, "dpi must be positive"},
        {[](DeviceProfile& p) { p.insetLeft = -1; }, "insets must not be negative"},
        {[](DeviceProfile& p) {
             // 1000 + 920 = 1920 uses up the whole height, so not one row of pixels is left.
             p.insetTop = 1000;
             p.insetBottom = 920;
         },
         "insetTop + insetBottom leave no screen"},
        {[](DeviceProfile& p) {
             // The sum of these two does not fit in a 32-bit int. Wrapped round it would be -2 and
             // look like plenty of room, so the check must not simply add them as ints.
             p.insetTop = 2147483647;
             p.insetBottom = 2147483647;
         },
         "insetTop + insetBottom leave no screen"},
        {[](DeviceProfile& p) { p.insetRight = 1080; }, "insetLeft + insetRight leave no screen"},
        {[](DeviceProfile& p) { p.androidApiLevel = -1; }, "androidApiLevel must not be negative"},
        {[](DeviceProfile& p) { p.orientation = ScreenOrientation::Landscape; },
         "orientation is Landscape but the screen is higher than wide"},
        {[](DeviceProfile& p) { p.screenWidth = 3000; },
         "orientation is Portrait but the screen is wider than high"},
    };
    // A known profile other than the default, so any change made by a rejected one shows.
    ASSERT_TRUE(Platform::SetDeviceProfile("tablet"));
    for (const auto& c : cases) {
        DeviceProfile profile;
        profile.name = "bad";
        c.spoil(profile);
        EXPECT_EQ(DeviceProfiles::Validate(profile), c.reason);
        LogCapture log;
        EXPECT_FALSE(Platform::SetDeviceProfile(profile)) << c.reason;
        // The name comes from the profile and not from the literal "bad", because the first row
        // clears it and is logged with empty quotes.
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, "Device profile '" + profile.name + "' rejected: " + c.reason));
        EXPECT_EQ(Platform::ActiveDeviceProfile().name, "tablet");
    }
}

TEST_F(DeviceProfilesTest, WindowSizeKeepsAspectAndNeverGrows) {
    struct FitCase {
        int width, height, maxWidth, maxHeight;
        WindowSize expected;
    };
    // The screen is scaled by the smaller of the two ratios, and by 1 at most. For 1080x1920 into
    // 1280x800 the ratios are about 1.19 and 0.417, so the height decides: 800 high and 1080 * 800
    // / 1920 = 450 wide. For 1000x3 into 10x10 the height would be 0.03 and is raised to 1.
    const FitCase cases[] = {
        {1080, 1920, 1280, 800, {450, 800}},
        {1080, 2400, 1280, 800, {360, 800}},
        {1536, 2048, 1920, 1080, {810, 1080}},
        {1080, 1920, 1000, 1000, {563, 1000}},   // 562.5 rounds up
        {1280, 720, 640, 1000, {640, 360}},      // width is the tighter side
        {1280, 720, 1280, 720, {1280, 720}},     // fits exactly
        {1080, 1920, 4000, 4000, {1080, 1920}},  // no upscaling
        {1000, 3, 10, 10, {10, 1}},              // never below one pixel
        {1080, 1920, 0, -3, {1, 1}},             // nonsense window limits
    };
    for (const auto& c : cases) {
        DeviceProfile profile;
        profile.screenWidth = c.width;
        profile.screenHeight = c.height;
        EXPECT_EQ(DeviceProfiles::WindowSizeFor(profile, c.maxWidth, c.maxHeight), c.expected)
            << c.width << "x" << c.height << " into " << c.maxWidth << "x" << c.maxHeight;
    }
}

TEST_F(DeviceProfilesTest, RegistryListsEveryProfileOnce) {
    const auto names = DeviceProfiles::Names();
    for (const char* required : {"phone-notch", "phone", "tablet", "desktop"}) {
        // Counting instead of searching also catches a name listed twice. Further profiles may be
        // added without breaking this test.
        EXPECT_EQ(std::count(names.begin(), names.end(), required), 1) << required;
        ASSERT_TRUE(DeviceProfiles::Find(required).has_value());
        EXPECT_EQ(DeviceProfiles::Find(required)->name, required);
    }
}
