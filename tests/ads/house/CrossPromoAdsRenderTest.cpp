// The shipped house-ad windows drawn headless: they cover what they must and show their pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "HouseAdsSupport.h"
#include "engine/app/FrameDrawer.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/RectTransform.h"

namespace {

class CrossPromoAdsRenderTest : public house_test::HouseAdsFixture {
protected:
    // Renders the fixture's world once at the current screen size and returns the pixels. Without
    // a device or a captured frame it records a failure and returns an empty image, since ASSERT
    // cannot be used in a function that returns a value. Callers that read pixels check IsEmpty
    // first.
    engine::Image Draw(const char* name) {
        const engine::Vector2 screen = engine::Canvas::ScreenSize();
        auto device = engine::RenderDevice::CreateHeadless(static_cast<int>(screen.x), static_cast<int>(screen.y));
        EXPECT_TRUE(device);
        if (!device) return {};
        engine::FrameDrawer drawer;
        device->BeginFrame(engine::Color(1, 0, 1, 1));  // magenta: whatever shows it is uncovered
        drawer.Draw(world, *device);
        device->EndFrame();
        std::optional<engine::Image> frame = device->CaptureFrame();
        EXPECT_TRUE(frame);
        if (!frame) return {};
        // Kept beside the test binaries for a look.
        if (const char* dir = std::getenv("PAVLETTE_TEST_BINARY_DIR"))
            frame->SavePng(std::filesystem::path(dir) / (std::string("house_ad_") + name + ".png"));
        return *frame;
    }
    // Accepts small deviations from the pure magenta (255, 0, 255) of the background. A blended
    // pixel such as (200, 40, 200) already counts as covered.
    static bool IsClear(engine::Color32 c) { return c.r > 240 && c.g < 15 && c.b > 240; }
};

TEST_F(CrossPromoAdsRenderTest, TheRewardWindowCoversTheScreenWithThePromotedGame) {
    MakeView();
    view->Init();
    view->ShowReward({});
    Run(11.5);  // bar full, close button in
    engine::Image frame = Draw("reward");
    ASSERT_FALSE(frame.IsEmpty());
    int uncovered = 0;
    // Samples one pixel in 16 along both axes, and each background pixel found adds one to the
    // count.
    for (int y = 0; y < frame.Height(); y += 16)
        for (int x = 0; x < frame.Width(); x += 16) uncovered += IsClear(frame.At(x, y));
    EXPECT_EQ(uncovered, 0);
    // The splash's sea blue in the middle of the screen.
    engine::Color32 mid = frame.At(frame.Width() / 2, frame.Height() / 2);
    EXPECT_GT(mid.b, mid.r);
}

TEST_F(CrossPromoAdsRenderTest, FullScreenControlsFitEveryScreenShapeWithoutOverlapping) {
    for (const char* profile : {"phone", "phone-notch", "tablet"}) {
        SCOPED_TRACE(profile);
        // The profile must be set before the view is made, because the layout depends on the
        // screen and its safe area.
        ASSERT_TRUE(engine::Platform::SetDeviceProfile(profile));
        // There is no view yet on the first pass. Later passes destroy the previous one and step a
        // frame, because destroyed objects are freed at the end of a frame.
        if (root) {
            world.Destroy(root);
            world.Step(0.02);
        }
        MakeView();
        view->Init();
        view->ShowReward({});
        Run(11.5);  // everything in place, the close button at full size
        // Layout has to be brought up to date before the screen rectangles are read below.
        engine::Canvas::ForceUpdateCanvases(world);
        ads::CrossPromoAdsWindow* w = Window("Reward");
        const engine::Rect safe = engine::Platform::SafeArea();
        std::vector<std::pair<std::string, engine::Rect>> rects;
        for (const char* name : {"Skip", "CloseButton", "Splash", "Icon", "AppName", "Install", "ProgressFrame"}) {
            rects.emplace_back(name, Child(w, name)->GetComponent<engine::RectTransform>()->GetScreenRect());
            const engine::Rect& r = rects.back().second;
            // Half a pixel of slack on each side absorbs float rounding in the layout.
            EXPECT_GE(r.XMin(), safe.XMin() - 0.5f) << name;
            EXPECT_LE(r.XMax(), safe.XMax() + 0.5f) << name;
            EXPECT_GE(r.YMin(), safe.YMin() - 0.5f) << name;
            EXPECT_LE(r.YMax(), safe.YMax() + 0.5f) << name;
        }
        // Starting k at i + 1 compares each pair once: seven controls give 21 pairs.
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t k = i + 1; k < rects.size(); ++k) {
                const engine::Rect& a = rects[i].second;
                const engine::Rect& b = rects[k].second;
                // Two rectangles are apart if one ends before the other begins on either axis.
                // Touching edges pass: x ranges 0 to 100 and 100 to 200 do not overlap.
                const bool apart = a.XMax() <= b.XMin() || b.XMax() <= a.XMin() || a.YMax() <= b.YMin() ||
                                   b.YMax() <= a.YMin();
                EXPECT_TRUE(apart) << rects[i].first << " overlaps " << rects[k].first;
            }
        Draw((std::string("reward_") + profile).c_str());
    }
}

TEST_F(CrossPromoAdsRenderTest, TheBannerIsAStripAtTheTopOfTheSafeArea) {
    ASSERT_TRUE(engine::Platform::SetDeviceProfile("phone-notch"));
    MakeView();
    view->Init();
    view->ShowBanner();
    world.Step(0.02);
    engine::Image frame = Draw("banner_notch");
    ASSERT_FALSE(frame.IsEmpty());
    const engine::Rect safe = engine::Platform::SafeArea();
    // Rectangles measure y upwards from the bottom, while image rows count down from the top. With
    // a frame 2400 high and YMax at 2300, the strip begins at row 100.
    const int top = static_cast<int>(frame.Height() - safe.YMax());  // rows above the safe area
    const int height = static_cast<int>(view->GetBannerSize().y);
    const int x = frame.Width() / 2;
    // Three samples go down the middle column: halfway into the notch area, the centre of the
    // strip, and 20 rows below its lower edge.
    EXPECT_TRUE(IsClear(frame.At(x, top / 2))) << "the notch stays clear";
    EXPECT_FALSE(IsClear(frame.At(x, top + height / 2))) << "the strip";
    EXPECT_TRUE(IsClear(frame.At(x, top + height + 20))) << "below the strip";
}

}  // namespace
