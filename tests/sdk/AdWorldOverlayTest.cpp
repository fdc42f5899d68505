// What the ad world puts on screen: the test ad card above the game with its close button, the
// consent form's answers, the inspector, banners at their place; presses go to them, not the game.
#include "sdk/world/AdWorldOverlay.h"

#include <gtest/gtest.h>

#include "AdWorldFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderDevice.h"
#include "sdk/gma/BannerView.h"
#include "sdk/gma/MobileAds.h"
#include "sdk/ump/ConsentForm.h"

namespace sdk::testing {
namespace {

using world::AdFormat;
using world::AdNetwork;
using world::AdWorldOverlay;

// Puts ads, the consent form, the inspector and a banner up in the ad world, then checks the
// overlay from outside by taps, layouts and pixels. Most taps are written as a small script at
// points read from the overlay's own layout, and Play feeds them in as input frame by frame. The
// show callbacks write to `events`, so a test can compare their order. Touches still there after a
// frame are counted as the game's.
class AdWorldOverlayTest : public AdWorldFixture {
protected:
    void SetUp() override {
        AdWorldFixture::SetUp();
        engine::Input::SetScreenSize({1080, 1920});
    }
    void TearDown() override {
        AdWorldFixture::TearDown();
    }
    // The callbacks capture the fixture and write to `events`. The two 50 ms frames at the end let
    // "opened" arrive before a script starts, so a time in a script counts from about 0.1 s into
    // the show.
    void ShowAd(AdFormat format, bool rewarded) {
        world::AdWorld::FullScreenShow show;
        show.network = AdNetwork::Kidoz;
        show.format = format;
        show.rewarded = rewarded;
        show.opened = [this] { events.push_back("opened"); };
        show.earned = [this] { events.push_back("earned"); };
        show.closed = [this](bool watched) { events.push_back(watched ? "closed watched" : "closed early"); };
        Ads().ShowFullScreen(show);
        Run(0.1);
    }
    // Plays a scripted session over the engine world, one 50 ms frame at a time.
    void Play(std::string_view script, double seconds) {
        auto input = engine::ScriptedInput::LoadText(script, "session");
        // An assertion in a helper ends only the helper. After a script that does not load the
        // test itself goes on.
        ASSERT_TRUE(input);
        for (double t = 0; t < seconds; t += 0.05) {
            // The input frame begins before the script adds its touches, and the engine steps
            // after that, so the overlay sees each touch in the frame it belongs to.
            engine::Input::BeginFrame();
            input->Update(t);
            engine.Step(0.05);
            // Counted after the step, when the overlay has had its chance to take the touch. A
            // touch that lasts several frames adds one for each, so tests compare the sum with
            // zero and not with a number of taps.
            touchesSeenByGame += engine::Input::TouchCount();
        }
    }
    // Gives one entry of a script; the caller adds the brackets and commas. The point (540, 960)
    // at 0.1 becomes {"t": 0.100000, "tap": [540.000000, 960.000000]}.
    static std::string TapAt(engine::Vector2 p, double t, bool mouse = false) {
        return "{\"t\": " + std::to_string(t) + ", \"tap\": [" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]" +
               (mouse ? ", \"mouse\": true" : "") + "}";
    }
    // Sums over all Play calls of a test and is not set back between them, so a check for zero has
    // to come before the game is meant to get a tap.
    int touchesSeenByGame = 0;
};

TEST_F(AdWorldOverlayTest, TheCloseButtonTakesATapAndNothingReachesTheGameWhileTheAdIsUp) {
    ShowAd(AdFormat::Reward, true);
    // Read once and used for all three scripts: the last one taps where the close button was, now
    // with no ad there.
    auto l = AdWorldOverlay::CurrentLayout();
    // A tap on the card is taken but does nothing; the close button closes.
    Play("[" + TapAt(l.card.Center(), 0.1) + "," + TapAt(l.close.Center(), 5.5) + "]", 6);
    EXPECT_EQ(touchesSeenByGame, 0);
    EXPECT_FALSE(Ads().FullScreenAd());
    // The reward comes before the close. The tap at 5.5 s falls after the countdown, so the close
    // counts as watched.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "earned", "closed watched"}));

    // Closed with the mouse before the countdown ran out: no reward.
    events.clear();
    ShowAd(AdFormat::Reward, true);
    Play("[" + TapAt(l.close.Center(), 1, true) + "]", 1.5);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed early"}));

    // With nothing up the game has its taps.
    Play("[" + TapAt(l.close.Center(), 0.1) + "]", 0.5);
    EXPECT_GT(touchesSeenByGame, 0);
}

TEST_F(AdWorldOverlayTest, EachConsentAnswerButtonGivesItsAnswer) {
    auto d = world::AdWorldDescription::Default();
    // Without a simulated answer the form stays up until a button is tapped.
    d.consent.answer.reset();
    Use(d);
    auto l = AdWorldOverlay::CurrentLayout();
    // The index is both the button's place and the answer's enum value, so the order of the
    // buttons must stay the order of ConsentAnswer.
    for (int i = 0; i < 3; ++i) {
        std::optional<world::ConsentAnswer> answer;
        Ads().ShowConsentForm([&](world::ConsentAnswer a) { answer = a; });
        // The first tap hits the panel and must not answer. If it did, it would give the same
        // answer in every round, and two of the three rounds would fail.
        Play("[" + TapAt(l.consentPanel.Center(), 0.1) + "," + TapAt(l.answers[i].Center(), 0.5) + "]", 1);
        ASSERT_TRUE(answer) << i;
        EXPECT_EQ(*answer, static_cast<world::ConsentAnswer>(i));
        EXPECT_FALSE(Ads().IsConsentFormUp());
    }
    EXPECT_EQ(touchesSeenByGame, 0);
}

TEST_F(AdWorldOverlayTest, TheInspectorClosesWithItsButton) {
    bool closed = false;
    Ads().OpenInspector([&] { closed = true; });
    auto l = AdWorldOverlay::CurrentLayout();
    // Five pixels below the panel's top edge is inside the panel but off the button: the tap is
    // taken and the inspector stays open.
    EXPECT_TRUE(Ads().TapScreen(l.inspectorPanel.Center().x, l.inspectorPanel.y + 5));
    EXPECT_FALSE(closed);
    EXPECT_TRUE(Ads().TapScreen(l.inspectorClose.Center().x, l.inspectorClose.Center().y));
    EXPECT_TRUE(closed);
    // False means the tap was not taken, so with the inspector gone it is left to the game.
    EXPECT_FALSE(Ads().TapScreen(10, 10));
}

// Error lines and ad unit ids are long; each line must take the rows it wraps into.
TEST_F(AdWorldOverlayTest, InspectorLinesNeverOverlapAndStayAboveTheCloseButton) {
    const std::string longError =
        "  error Interstitial 3 No fill. The ad request was successful, but no ad was returned due to lack of "
        "ad inventory; the next request may fill";
    struct Case {
        const char* what;
        int width, height;
        std::vector<std::string> lines;
    };
    std::vector<std::string> many;
    // Every third line is the long error, so wrapped and single-row lines alternate in a list far
    // longer than the panel.
    for (int i = 0; i < 200; ++i) many.push_back(i % 3 == 0 ? longError : "  loaded Banner unit-" + std::to_string(i));
    const Case cases[] = {
        {"short lines on a phone", 1080, 1920, {"Ad world: default", "AdMob:", "  nothing loaded", "Consent: Obtained"}},
        {"wrapping lines on a phone", 1080, 1920, {"AdMob:", longError, "  loaded Reward ca-app-pub-3940256099942544/5224354917", longError, "Kidoz:"}},
        {"wrapping lines on a small landscape screen", 800, 450, {longError, longError, "", "Consent: Required"}},
        {"more than fit", 1080, 1920, many},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto device = engine::RenderDevice::CreateHeadless(c.width, c.height);
        ASSERT_TRUE(device);
        const auto l = AdWorldOverlay::LayoutFor(static_cast<float>(c.width), static_cast<float>(c.height),
                                                 engine::Rect(0, 0, static_cast<float>(c.width), static_cast<float>(c.height)));
        const std::vector<engine::Rect> rects = AdWorldOverlay::InspectorLineRects(*device, l, c.lines);
        ASSERT_FALSE(rects.empty());
        // There may be fewer places than lines, as lines that do not fit get none. There must not
        // be more, because the loop below uses the same index for both.
        ASSERT_LE(rects.size(), c.lines.size());
        if (c.lines.size() < 10) {
            EXPECT_EQ(rects.size(), c.lines.size()) << "a few lines all fit";
        }
        for (std::size_t i = 0; i < rects.size(); ++i) {
            // The text size is 3.4 % of the panel width but at least 11: a panel 1000 wide gives
            // 34, one 300 wide gives 11 and not 10.2. It has to match the size the overlay draws
            // with, or the heights compared here mean nothing.
            const float body = std::max(11.0f, l.inspectorPanel.width * 0.034f);
            const engine::Vector2 drawn = device->MeasureText(c.lines[i], body, rects[i].width);
            // The 0.01 allows for float rounding.
            EXPECT_GE(rects[i].height + 0.01f, drawn.y) << "line " << i << " is taller than its place";
            EXPECT_LE(rects[i].YMax(), l.inspectorClose.y) << "line " << i << " runs into the close button";
            EXPECT_GE(rects[i].x, l.inspectorPanel.x);
            EXPECT_LE(rects[i].XMax(), l.inspectorPanel.XMax());
            if (i > 0) {
                EXPECT_GE(rects[i].y, rects[i - 1].YMax()) << "line " << i << " overlaps the one above";
            }
        }
    }
}

TEST_F(AdWorldOverlayTest, LayoutsFitTheScreenAndKeepTheCloseButtonInTheSafeArea) {
    struct Case {
        float w, h;
        engine::Rect safe;
    };
    // A safe area is x, y, width, height. The second one runs from 120 to 2360 on a 2400 high
    // screen; the last ends at x 1840 of 1920.
    const Case cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}},
        {1080, 2400, {0, 120, 1080, 2240}},  // notch and gesture bar
        {1536, 2048, {0, 0, 1536, 2048}},
        {1920, 1080, {80, 0, 1760, 1080}},   // landscape with side insets
    };
    for (const Case& c : cases) {
        auto l = AdWorldOverlay::LayoutFor(c.w, c.h, c.safe);
        engine::Rect screen(0, 0, c.w, c.h);
        for (const engine::Rect& r : {l.card, l.close, l.consentPanel, l.answers[0], l.answers[2], l.inspectorClose}) {
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.XMax(), c.w);
            EXPECT_LE(r.YMax(), c.h);
            EXPECT_GT(r.width, 40);
        }
        EXPECT_GE(l.close.y, c.safe.y);
        EXPECT_LE(l.close.XMax(), c.safe.XMax());
        // Answers do not overlap and sit inside their panel.
        EXPECT_LE(l.answers[0].YMax(), l.answers[1].y);
        EXPECT_LE(l.answers[1].YMax(), l.answers[2].y);
        EXPECT_GE(l.answers[0].y, l.consentPanel.y);
        EXPECT_LE(l.answers[2].YMax(), l.consentPanel.YMax());
    }
}

TEST_F(AdWorldOverlayTest, TheCardCoversTheGameAndABannerIsDrawnAtItsPlace) {
    auto device = engine::RenderDevice::CreateHeadless(1080, 1920);
    ASSERT_TRUE(device);
    gma::BannerView banner("unit-b", gma::AdSize(432, 50), gma::AdPosition::Bottom);
    banner.LoadAd(gma::AdRequest::Builder().Build());
    // Long enough for the load's answer to arrive before the banner is shown.
    Run(1.1);
    banner.Show();

    const engine::Color gameColour{0, 1, 0, 1};
    device->BeginFrame(gameColour);
    AdWorldOverlay::Draw(*device);
    auto frame = device->CaptureFrame();
    device->EndFrame();
    ASSERT_TRUE(frame);
    // A banner 432 wide across 1080 pixels is scaled by 2.5, so its height of 50 becomes 125. It
    // covers the rows from 1795 to 1920, and the pixel read at row 1860 lies inside it.
    engine::Rect r = AdWorldOverlay::BannerRect(1080, 125, static_cast<int>(world::BannerAnchor::BottomCenter));
    EXPECT_EQ(r.YMax(), 1920);
    auto inBanner = frame->At(5, 1920 - 60);
    EXPECT_LT(inBanner.g, 200);  // AdMob blue, not the game's green
    EXPECT_GT(inBanner.b, 200);
    EXPECT_EQ(frame->At(540, 300).g, 255);  // above the banner the game shows

    ShowAd(AdFormat::Interstitial, false);
    device->BeginFrame(gameColour);
    AdWorldOverlay::Draw(*device);
    frame = device->CaptureFrame();
    device->EndFrame();
    // Two opposite corners and a point that was green a moment ago, so a card with a margin would
    // fail.
    for (auto [x, y] : {std::pair{2, 2}, std::pair{540, 300}, std::pair{1070, 1910}})
        EXPECT_LT(frame->At(x, y).g, 60) << x << "," << y;  // nothing of the game shows through
}

}  // namespace
}  // namespace sdk::testing
