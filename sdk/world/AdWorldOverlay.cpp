/*
 * Draws the simulated ads, the consent form and the ad inspector over the game and turns presses
 * on them into calls on AdWorld. Install hooks Draw into the screen overlays and HandleInput into
 * the frame. Draw asks AdWorld what is up and paints it from a Layout; HandleInput passes a press
 * to Tap, which tests it against a Layout from the same LayoutFor. All state on what is showing
 * lives in AdWorld, so nothing here has to be kept in step with it. Rectangles are in pixels from
 * the top-left corner.
 */
#include "sdk/world/AdWorldOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/FrameHooks.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScreenOverlays.h"
#include "sdk/world/AdWorld.h"

namespace sdk::world {
namespace {

using engine::Color;
using engine::Rect;
using engine::RenderDevice;
using engine::TextAlign;
using engine::Vector2;

// Opaque, so a full-screen ad hides the game completely.
const Color BACKDROP{0.06f, 0.07f, 0.12f, 1};
// Partly transparent, so what lies under the consent form or the inspector still shows, darkened.
const Color VEIL{0, 0, 0, 0.6f};
const Color CARD{0.96f, 0.96f, 0.98f, 1};
const Color INK{0.1f, 0.1f, 0.14f, 1};
const Color MUTED{0.4f, 0.4f, 0.46f, 1};
const Color BUTTON{0.16f, 0.42f, 0.86f, 1};
const Color BUTTON_QUIET{0.86f, 0.87f, 0.9f, 1};

Color NetworkColour(AdNetwork n) {
    switch (n) {
        case AdNetwork::AdMob: return {0.2f, 0.55f, 0.95f, 1};
        case AdNetwork::Kidoz: return {0.98f, 0.6f, 0.15f, 1};
        case AdNetwork::OryxAds: return {0.55f, 0.3f, 0.8f, 1};
    }
    return {0.5f, 0.5f, 0.5f, 1};
}

std::string_view FormatTitle(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "Banner";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Reward: return "Rewarded video";
        case AdFormat::RewardedInterstitial: return "Rewarded interstitial";
        case AdFormat::AppOpen: return "App open";
    }
    return "Ad";
}

// The platform's safe area counts y upwards from the bottom, while the drawing here counts down
// from the top. On a screen 2000 high, an area at y 60 with height 1800 ends at 1860 from the
// bottom, so its top edge is at 140.
Rect SafeAreaTopLeft() {
    Rect s = engine::Platform::SafeArea();
    float h = static_cast<float>(engine::Platform::ScreenHeight());
    return Rect(s.x, h - (s.y + s.height), s.width, s.height);
}

// Draws only; the press is tested in Tap against the same Layout rectangle. The text is centred in
// height by its line height: a line of 50 in a button of 108 starts 29 below the top.
void Button(RenderDevice& d, const Rect& r, std::string_view text, Color fill, Color ink, float fontSize) {
    d.DrawFilledRect(r, fill);
    float lineHeight = d.LineHeight(fontSize);
    d.DrawText(text, fontSize, Vector2(r.x + r.width / 2, r.y + (r.height - lineHeight) / 2), ink, TextAlign::Center);
}

void DrawBanners(RenderDevice& d) {
    for (const AdWorld::BannerInfo& b : AdWorld::Instance().VisibleBanners()) {
        // Worked out afresh on each draw, so a banner follows a change of screen size or safe
        // area.
        Rect r = AdWorldOverlay::BannerRect(b.placement.widthPx, b.placement.heightPx, static_cast<int>(b.placement.anchor));
        Color c = NetworkColour(b.placement.network);
        d.DrawFilledRect(r, c);
        d.DrawRectOutline(r, Color(1, 1, 1, 0.9f), std::max(1.0f, r.height / 40));
        // Text is 30% of the banner height within 10 to 40: a height of 50 gives 15, and a height
        // of 200 stops at 40.
        float font = std::clamp(r.height * 0.3f, 10.0f, 40.0f);
        std::string text = "Test banner \xC2\xB7 " + std::string(AdWorldOverlay::NetworkTitle(b.placement.network)) + " \xC2\xB7 " +
                           std::to_string(b.placement.widthPx) + "\xC3\x97" + std::to_string(b.placement.heightPx);
        d.DrawText(text, font, Vector2(r.x + r.width / 2, r.y + (r.height - d.LineHeight(font)) / 2), Color::White(),
                   TextAlign::Center, r.width);
    }
}

// Paints from the top down with y as a running cursor: each block moves y by its own height plus
// spacing, so a new block must do the same or the next one is drawn over it. The closing note and
// the close button do not follow y; they hang on the card's bottom edge and on the layout.
void DrawFullScreen(RenderDevice& d, const AdWorldOverlay::Layout& l, const AdWorld::FullScreenInfo& ad) {
    float w = static_cast<float>(d.Width()), h = static_cast<float>(d.Height());
    d.DrawFilledRect(Rect(0, 0, w, h), BACKDROP);
    Color accent = NetworkColour(ad.network);
    d.DrawFilledRect(l.card, CARD);
    Rect band(l.card.x, l.card.y, l.card.width, l.card.height * 0.22f);
    d.DrawFilledRect(band, accent);
    // Sizes follow the card's width, with a floor that keeps the text readable on small screens.
    float big = std::max(18.0f, l.card.width * 0.09f);
    float mid = std::max(14.0f, l.card.width * 0.055f);
    float small = std::max(12.0f, l.card.width * 0.04f);
    d.DrawText("TEST AD", big, Vector2(band.x + band.width / 2, band.y + (band.height - d.LineHeight(big)) / 2),
               Color::White(), TextAlign::Center);
    float y = band.YMax() + l.card.height * 0.08f;
    d.DrawText(std::string(AdWorldOverlay::NetworkTitle(ad.network)) + " \xC2\xB7 " + std::string(FormatTitle(ad.format)), mid,
               Vector2(l.card.x + l.card.width / 2, y), INK, TextAlign::Center, l.card.width * 0.9f);
    y += d.LineHeight(mid) * 1.6f;
    if (!ad.label.empty()) {
        // An ad unit id has no spaces to wrap at: a smaller font keeps it on one line.
        float labelFont = small;
        while (labelFont > 10.0f && d.MeasureText(ad.label, labelFont).x > l.card.width * 0.9f) labelFont *= 0.92f;
        // The font shrinks by 8% a step until the label fits in 90% of the card or the size is 10
        // or less; a label still too long then wraps at that width.
        d.DrawText(ad.label, labelFont, Vector2(l.card.x + l.card.width / 2, y), MUTED, TextAlign::Center,
                   l.card.width * 0.9f);
        // Measured with the same font and wrap width as the draw, so a label of two rows pushes
        // the status down by two.
        y += d.MeasureText(ad.label, labelFont, l.card.width * 0.9f).y + d.LineHeight(small) * 0.8f;
    }
    std::string status;
    // Rounded up, so 4.2 seconds left reads 5 and the count reaches 0 only when the time is out.
    // The small subtraction keeps a rounding error such as 3.0000001 from showing as 4.
    int seconds = static_cast<int>(std::ceil(ad.remainingSeconds - 1e-6));
    if (ad.rewarded)
        status = seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned - close the ad";
    else
        status = seconds > 0 ? "Ad ends in " + std::to_string(seconds) + " s" : "You can close the ad";
    d.DrawText(status, mid, Vector2(l.card.x + l.card.width / 2, y), seconds > 0 ? INK : accent, TextAlign::Center,
               l.card.width * 0.9f);
    y += d.LineHeight(mid) * 1.6f;
    // How much of the ad has run.
    Rect track(l.card.x + l.card.width * 0.1f, y, l.card.width * 0.8f, std::max(6.0f, l.card.height * 0.02f));
    // The share already run: 2 of 5 seconds left gives 0.6. An ad without a duration counts as
    // fully run, which also avoids dividing by zero.
    float done = ad.durationSeconds > 0 ? 1.0f - static_cast<float>(ad.remainingSeconds / ad.durationSeconds) : 1.0f;
    d.DrawFilledRect(track, BUTTON_QUIET);
    d.DrawFilledRect(Rect(track.x, track.y, track.width * std::clamp(done, 0.0f, 1.0f), track.height), accent);
    d.DrawText("No real ad is shown: this is the simulated ad world.", small,
               Vector2(l.card.x + l.card.width / 2, l.card.YMax() - d.LineHeight(small) * 2.2f), MUTED, TextAlign::Center,
               l.card.width * 0.9f);
    Button(d, l.close, "\xC3\x97", Color(1, 1, 1, 0.92f), INK, l.close.height * 0.7f);
}

// The order of the three buttons is tied to ConsentAnswer: Tap casts the index of the pressed
// rectangle straight to the enumeration, so the labels here must stay in the order consent,
// decline, dismiss.
void DrawConsent(RenderDevice& d, const AdWorldOverlay::Layout& l) {
    float w = static_cast<float>(d.Width()), h = static_cast<float>(d.Height());
    d.DrawFilledRect(Rect(0, 0, w, h), VEIL);
    const Rect& p = l.consentPanel;
    d.DrawFilledRect(p, CARD);
    float title = std::max(16.0f, p.width * 0.06f);
    float body = std::max(12.0f, p.width * 0.04f);
    float pad = p.width * 0.07f;
    float y = p.y + pad;
    d.DrawText(engine::Platform::ProductName() + " asks for your consent", title, Vector2(p.x + pad, y), INK,
               TextAlign::Left, p.width - 2 * pad);
    // The product name can make the title wrap, so its height is measured with the same text, size
    // and width as it was drawn with.
    y += d.MeasureText(engine::Platform::ProductName() + " asks for your consent", title, p.width - 2 * pad).y + pad * 0.6f;
    const char* text =
        "We and our partners would like to use data from this device to show ads that suit you and to "
        "measure them. You can change your choice at any time in the game.\n\n"
        "Test consent form (simulated User Messaging Platform).";
    d.DrawText(text, body, Vector2(p.x + pad, y), MUTED, TextAlign::Left, p.width - 2 * pad);
    // The three answers have equal heights in LayoutFor, so the first one's font size fits them
    // all.
    float font = l.answers[0].height * 0.42f;
    Button(d, l.answers[0], "Consent", BUTTON, Color::White(), font);
    Button(d, l.answers[1], "Do not consent", BUTTON_QUIET, INK, font);
    Button(d, l.answers[2], "Dismiss", BUTTON_QUIET, INK, font);
}

struct InspectorText {
    float title, body, pad;
};

// The one source of the inspector's text sizes: DrawInspector draws with them and
// InspectorLineRects measures with them. Sizes set in only one of the two would make the lines
// overlap or drift apart.
InspectorText InspectorTextFor(const Rect& panel) {
    return {std::max(16.0f, panel.width * 0.055f), std::max(11.0f, panel.width * 0.034f), panel.width * 0.05f};
}

void DrawInspector(RenderDevice& d, const AdWorldOverlay::Layout& l) {
    float w = static_cast<float>(d.Width()), h = static_cast<float>(d.Height());
    d.DrawFilledRect(Rect(0, 0, w, h), VEIL);
    const Rect& p = l.inspectorPanel;
    d.DrawFilledRect(p, CARD);
    const InspectorText t = InspectorTextFor(p);
    d.DrawText("Ad inspector (simulated)", t.title, Vector2(p.x + t.pad, p.y + t.pad), INK);
    const std::vector<std::string> lines = AdWorld::Instance().InspectorLines();
    const std::vector<Rect> rects = AdWorldOverlay::InspectorLineRects(d, l, lines);
    // Runs over the rectangles and not the lines, because there can be fewer of them when the
    // panel is full. Rectangle i belongs to line i.
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // InspectorLines indents its details, so a line that starts without a space is a heading
        // and gets the darker ink.
        bool heading = !lines[i].empty() && lines[i][0] != ' ';
        d.DrawText(lines[i], t.body, Vector2(rects[i].x, rects[i].y), heading ? INK : MUTED, TextAlign::Left,
                   p.width - 2 * t.pad);
    }
    Button(d, l.inspectorClose, "Close", BUTTON, Color::White(), l.inspectorClose.height * 0.45f);
}

}  // namespace

// Places the lines from under the title downwards and leaves out those that no longer fit above
// the close button. The result is a prefix of the lines, in the same order, so an index is good
// for both.
std::vector<Rect> AdWorldOverlay::InspectorLineRects(RenderDevice& d, const Layout& l,
                                                     const std::vector<std::string>& lines) {
    const Rect& p = l.inspectorPanel;
    const InspectorText t = InspectorTextFor(p);
    const float width = p.width - 2 * t.pad;
    const float gap = d.LineHeight(t.body) * 0.15f;
    // Leaves 1.4 title rows for the heading that DrawInspector puts at the top.
    float y = p.y + t.pad + d.LineHeight(t.title) * 1.4f;
    std::vector<Rect> rects;
    for (const std::string& line : lines) {
        // A wrapped line takes as many rows as it wraps into; an empty one keeps a row.
        const float height = std::max(d.LineHeight(t.body), d.MeasureText(line, t.body, width).y);
        // Stops at the first line that does not fit instead of skipping it; a shorter line after
        // it would otherwise break the match of indexes.
        if (y + height > l.inspectorClose.y - t.pad) break;
        rects.emplace_back(p.x + t.pad, y, width, height);
        y += height + gap;
    }
    return rects;
}

std::string_view AdWorldOverlay::NetworkTitle(AdNetwork network) {
    switch (network) {
        case AdNetwork::AdMob: return "AdMob";
        case AdNetwork::Kidoz: return "Kidoz";
        case AdNetwork::OryxAds: return "OryxAds";
    }
    return "Ad network";
}

// Works out the rectangles of all three modal screens from the sizes passed in, whichever of them
// is up. It reads no global state, so equal arguments give equal layouts, on which the agreement
// of Draw and Tap rests.
AdWorldOverlay::Layout AdWorldOverlay::LayoutFor(float width, float height, const Rect& safe) {
    Layout l;
    // The shorter side sets the scale, so turning the device does not blow things up: at 1080 by
    // 1920 the card is 907 wide, at 1920 by 1080 it is 972 and not 1612.
    float unit = std::min(width, height);
    float cardW = std::min(width * 0.84f, unit * 0.9f);
    float cardH = std::min(height * 0.5f, cardW * 1.2f);
    l.card = Rect((width - cardW) / 2, (height - cardH) / 2, cardW, cardH);
    // A tenth of the shorter side, but at least 44 pixels so that it can still be hit on a small
    // screen.
    float closeSize = std::max(44.0f, unit * 0.1f);
    float margin = unit * 0.03f;
    // Placed from the safe area and not the screen edge, which keeps it clear of cut-outs.
    l.close = Rect(safe.XMax() - margin - closeSize, safe.y + margin, closeSize, closeSize);

    float panelW = std::min(width * 0.88f, unit * 0.92f);
    float buttonH = std::max(40.0f, unit * 0.1f);
    float gap = buttonH * 0.25f;
    // Room for the text plus three buttons, each with its gap, up to 80% of the screen height. At
    // 1080 by 1920 that is 684 + 324 + 81 = 1089.
    float panelH = std::min(height * 0.8f, panelW * 0.72f + 3 * buttonH + 3 * gap);
    l.consentPanel = Rect((width - panelW) / 2, (height - panelH) / 2, panelW, panelH);
    float bx = l.consentPanel.x + panelW * 0.07f, bw = panelW * 0.86f;
    // Stacked up from the panel's bottom edge: with buttons of 108 and gaps of 27, the first
    // starts 405 above it and the last 135, which leaves one gap below the last.
    for (int i = 0; i < 3; ++i)
        l.answers[i] = Rect(bx, l.consentPanel.YMax() - (3 - i) * (buttonH + gap), bw, buttonH);

    float inspectorH = std::min(height - 2 * margin, safe.height * 0.86f);
    l.inspectorPanel = Rect((width - panelW) / 2, safe.y + (safe.height - inspectorH) / 2, panelW, inspectorH);
    // The consent buttons' left edge and width serve here too, since both panels have the same
    // width and are centred alike.
    l.inspectorClose = Rect(bx, l.inspectorPanel.YMax() - buttonH - gap, bw, buttonH);
    return l;
}

// The layout for presses, from the platform's screen size; Draw takes the render device's size.
// Buttons react where they are seen as long as the two sizes agree.
AdWorldOverlay::Layout AdWorldOverlay::CurrentLayout() {
    return LayoutFor(static_cast<float>(engine::Platform::ScreenWidth()),
                     static_cast<float>(engine::Platform::ScreenHeight()), SafeAreaTopLeft());
}

Rect AdWorldOverlay::BannerRect(int widthPx, int heightPx, int anchor) {
    Rect safe = SafeAreaTopLeft();
    // A banner wider than the screen is cut to the screen's width; its height stays as asked.
    float w = std::min(static_cast<float>(widthPx), static_cast<float>(engine::Platform::ScreenWidth()));
    float h = static_cast<float>(heightPx);
    float left = safe.x, center = safe.x + (safe.width - w) / 2, right = safe.XMax() - w;
    float top = safe.y, middle = safe.y + (safe.height - h) / 2, bottom = safe.YMax() - h;
    switch (static_cast<BannerAnchor>(anchor)) {
        case BannerAnchor::TopCenter: return Rect(center, top, w, h);
        case BannerAnchor::BottomCenter: return Rect(center, bottom, w, h);
        case BannerAnchor::TopLeft: return Rect(left, top, w, h);
        case BannerAnchor::TopRight: return Rect(right, top, w, h);
        case BannerAnchor::BottomLeft: return Rect(left, bottom, w, h);
        case BannerAnchor::BottomRight: return Rect(right, bottom, w, h);
        case BannerAnchor::Center: return Rect(center, middle, w, h);
    }
    // An anchor number outside the enumeration lands at the top centre.
    return Rect(center, top, w, h);
}

// Can be called repeatedly: the static's initialiser runs once per process, so the hooks are added
// a single time and a screen is not drawn or tapped twice per frame.
void AdWorldOverlay::Install() {
    static const bool installed = [] {
        engine::ScreenOverlays::Add([](RenderDevice& d) { Draw(d); });
        engine::FrameHooks::Add([](engine::World&) { HandleInput(); });
        return true;
    }();
    (void)installed;
}

// Later screens cover earlier ones: banners, ad, consent form, inspector. Tap asks in the reverse
// order, so a change here needs the same change there, or a press would go to a screen that is
// covered.
void AdWorldOverlay::Draw(RenderDevice& d) {
    AdWorld& world = AdWorld::Instance();
    DrawBanners(d);
    Layout l = LayoutFor(static_cast<float>(d.Width()), static_cast<float>(d.Height()), SafeAreaTopLeft());
    if (auto ad = world.FullScreenAd()) DrawFullScreen(d, l, *ad);
    if (world.IsConsentFormUp()) DrawConsent(d, l);
    if (world.IsInspectorUp()) DrawInspector(d, l);
}

void AdWorldOverlay::HandleInput() {
    // With nothing modal up the input is left alone for the game; banners do not take presses.
    if (!AdWorld::Instance().IsModalUp()) return;
    float screenH = engine::Input::ScreenSize().y;
    // Input positions count y from the bottom, the layout from the top: on a screen 2000 high, a
    // press at 1900 becomes 100.
    auto flip = [screenH](Vector2 p) { return Vector2(p.x, screenH - p.y); };
    std::vector<Vector2> presses;
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        engine::Touch t = engine::Input::GetTouch(i);
        if (t.phase == engine::TouchPhase::Began) presses.push_back(flip(t.position));
    }
    if (engine::Input::GetMouseButtonDown(0)) presses.push_back(flip(engine::Input::MousePosition()));
    // The window feeds the mouse as a finger too: one press per frame, or a button would be hit
    // twice and a second screen under it would take the echo.
    if (!presses.empty()) Tap(presses.front());
    // Reached on each frame that began with a modal screen up, with or without a press. It comes
    // after the tap, so the press that closes an ad is not left over for the game.
    engine::Input::Reset();
}

// Gives the press to one screen at most and returns true whenever one was up, even if no button
// was hit. Each branch returns at once, so a press that closes the inspector does not go on to the
// form or ad below it.
bool AdWorldOverlay::Tap(Vector2 topLeft) {
    AdWorld& world = AdWorld::Instance();
    Layout l = CurrentLayout();
    // The topmost screen takes the press.
    if (world.IsInspectorUp()) {
        if (l.inspectorClose.Contains(topLeft)) world.CloseInspector();
        return true;
    }
    if (world.IsConsentFormUp()) {
        for (int i = 0; i < 3; ++i)
            if (l.answers[i].Contains(topLeft)) {
                world.AnswerConsentForm(static_cast<ConsentAnswer>(i));
                break;
            }
        return true;
    }
    if (world.FullScreenAd()) {
        // The button works during the countdown as well; whether a reward is due is left to
        // AdWorld.
        if (l.close.Contains(topLeft)) world.CloseFullScreenAd();
        return true;
    }
    return false;
}

}  // namespace sdk::world
