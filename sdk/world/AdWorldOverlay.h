#pragma once
// What the simulated ad world puts on the device screen, above the game: the full-screen test ad
// card (network, format, countdown, close button), the banners at their size and position, the
// consent form with its three answers and the ad inspector. Drawn through the engine's screen
// overlays; while a full-screen ad, the form or the inspector is up it takes the input (taps and
// the primary mouse button) in the engine's frame hook, and the game sees none. Main thread only.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "sdk/world/AdWorldDescription.h"

namespace engine {
class RenderDevice;
}

namespace sdk::world {

class AdWorldOverlay {
public:
    // Where things are on a screen of this size (device pixels, top-left origin, y down), with
    // the safe area in the same coordinates.
    struct Layout {
        engine::Rect card;                   // the full-screen ad's card
        engine::Rect close;                  // its close button
        engine::Rect consentPanel;
        std::array<engine::Rect, 3> answers; // consent, decline, dismiss (ConsentAnswer order)
        engine::Rect inspectorPanel;
        engine::Rect inspectorClose;
    };
    static Layout LayoutFor(float width, float height, const engine::Rect& safeArea);
    // The layout of the current screen (the platform's size and safe area).
    static Layout CurrentLayout();
    // A banner's place on the current screen.
    static engine::Rect BannerRect(int widthPx, int heightPx, int anchor);

    // Registers the drawer and the input hook once; the ad world calls it when it is made.
    static void Install();
    static void Draw(engine::RenderDevice& device);
    // Reads this frame's presses and, while something modal is up, hands them to Tap and clears
    // the input so that the game does not see them.
    static void HandleInput();
    // A press at `topLeft` (device pixels). True when something modal was up (it takes every
    // press, on a control or not).
    static bool Tap(engine::Vector2 topLeft);

    static std::string_view NetworkTitle(AdNetwork network);
    // Where the inspector draws each of `lines` (device pixels), a long line wrapped within the
    // panel and taking the height of all its rows, so no two lines overlap. Lines that no longer
    // fit above the close button are left out: the result may be shorter than `lines`.
    static std::vector<engine::Rect> InspectorLineRects(engine::RenderDevice& device, const Layout& layout,
                                                        const std::vector<std::string>& lines);
};

}  // namespace sdk::world
