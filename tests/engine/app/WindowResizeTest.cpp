// A resized window gives the game a screen of the window's shape.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/app/WindowResize.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/DeviceProfiles.h"
#include "engine/platform/Platform.h"
#include "support/FreshProcess.h"

namespace {

using engine::DeviceProfile;
using engine::ScreenOrientation;

// Builds the event as SDL would deliver it. For a size change the two data fields are the new
// width and height in points; for a move SDL uses the same fields for the position. The rest of
// the event stays zero.
SDL_Event WindowEvent(Uint8 what, int width, int height) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = width;
    event.window.data2 = height;
    return event;
}

class WindowResizeTest : public test::FreshProcess {
protected:
};

TEST_F(WindowResizeTest, TheScreenTakesTheWindowsShapeAtTheOpeningPixelsPerPoint) {
    struct Case {
        const char* what;
        int windowW, windowH;   // points, after the resize
        int screenW, screenH;   // pixels; 0 × 0: no change
        ScreenOrientation orientation;
    };
    // A phone's 1080 × 1920 screen shown in a 540 × 960 window: two pixels per point.
    const Case cases[] = {
        {"wider than high", 640, 360, 1280, 720, ScreenOrientation::Landscape},
        {"taller", 540, 1200, 1080, 2400, ScreenOrientation::Portrait},
        {"square counts as portrait", 500, 500, 1000, 1000, ScreenOrientation::Portrait},
        {"half a point rounds", 640, 361, 1280, 722, ScreenOrientation::Landscape},
        {"huge keeps its shape inside an image", 8000, 4000, 8192, 4096, ScreenOrientation::Landscape},
        {"the same size", 540, 960, 0, 0, ScreenOrientation::Portrait},
        {"no width", 0, 960, 0, 0, ScreenOrientation::Portrait},
        {"negative", -5, 960, 0, 0, ScreenOrientation::Portrait},
    };
    const DeviceProfile phone = engine::DeviceProfiles::Find("phone").value();
    // The opening screen in pixels, then the opening window in points: 1080 / 540 gives two pixels
    // per point, so 640 x 360 becomes 1280 x 720. The huge window would become 16000 x 8000; its
    // longer side is held to 8192 and the other shrinks by the same factor, to 4096.
    const engine::WindowResize resize(1080, 1920, 540, 960);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<DeviceProfile> resized = resize.Resized(phone, c.windowW, c.windowH);
        // A width of 0 in the table stands for "no new profile", so there is nothing further to
        // compare.
        if (c.screenW == 0) {
            EXPECT_FALSE(resized);
            continue;
        }
        ASSERT_TRUE(resized);
        EXPECT_EQ(resized->screenWidth, c.screenW);
        EXPECT_EQ(resized->screenHeight, c.screenH);
        EXPECT_EQ(resized->orientation, c.orientation);
        // Only the size and the orientation follow the window; the rest still describes the same
        // phone.
        EXPECT_EQ(resized->dpi, phone.dpi);
        EXPECT_EQ(resized->model, phone.model);
        EXPECT_TRUE(engine::DeviceProfiles::Validate(*resized).empty()) << engine::DeviceProfiles::Validate(*resized);
    }
}

TEST_F(WindowResizeTest, InsetsStayUnlessTheWindowLeavesNoRoomForThem) {
    DeviceProfile notch = engine::DeviceProfiles::Find("phone-notch").value();
    // With no inset to begin with, the checks below would pass without showing anything.
    ASSERT_GT(notch.insetTop, 0);
    // Screen and window have the same size here, so one point is one pixel and the sizes below can
    // be read as pixels.
    const engine::WindowResize resize(notch.screenWidth, notch.screenHeight, notch.screenWidth, notch.screenHeight);
    EXPECT_EQ(resize.Resized(notch, 2400, 1080)->insetTop, notch.insetTop);
    // The window is exactly as high as the top inset, which leaves no usable row under it. The
    // inset is then dropped to 0, and the profile still has to be a valid one.
    const std::optional<DeviceProfile> flat = resize.Resized(notch, 2400, notch.insetTop);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->insetTop, 0);
    EXPECT_TRUE(engine::DeviceProfiles::Validate(*flat).empty());
}

TEST_F(WindowResizeTest, OnlyASizeChangeOfTheWindowChangesTheActiveScreen) {
    ASSERT_TRUE(engine::Platform::SetDeviceProfile("phone"));
    // The input system keeps its own screen size beside the platform's, so it starts out in step
    // with the phone, and the resize has to update both.
    engine::Input::SetScreenSize({1080, 1920});
    engine::WindowResize resize(1080, 1920, 540, 960);
    engine::LogCapture log;

    // Carries numbers that would resize the screen if they were taken for a size, so the kind of
    // event alone must decide.
    SDL_Event moved = WindowEvent(SDL_WINDOWEVENT_MOVED, 640, 360);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(resize.OnEvent(moved));
    EXPECT_FALSE(resize.OnEvent(key));
    EXPECT_EQ(engine::Platform::ScreenWidth(), 1080);

    EXPECT_TRUE(resize.OnEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 360)));
    EXPECT_EQ(engine::Platform::ScreenWidth(), 1280);
    EXPECT_EQ(engine::Platform::ScreenHeight(), 720);
    EXPECT_EQ(engine::Platform::Orientation(), ScreenOrientation::Landscape);
    EXPECT_EQ(engine::Input::ScreenSize(), engine::Vector2(1280, 720));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Window resized: the screen is 1280x720"));
    // The active screen already has this size, so the repeated event reports no change.
    EXPECT_FALSE(resize.OnEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 360))) << "nothing changed";

    // The scale stays that of the opening window and is not worked out again from the current
    // screen, so going back to 540 x 960 gives exactly 1080 x 1920.
    EXPECT_TRUE(resize.OnEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 540, 960)));
    EXPECT_EQ(engine::Platform::ActiveDeviceProfile().screenHeight, 1920);
    EXPECT_EQ(engine::Platform::Orientation(), ScreenOrientation::Portrait);
}

}  // namespace
