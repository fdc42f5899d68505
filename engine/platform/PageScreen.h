#pragma once
// The device a web page gives the game: its canvas in device pixels and the pixel ratio. The
// web build makes its device profile from these whenever the browser window changes, so the
// screen facts (size, orientation, dpi) follow the window.
#include "engine/platform/DeviceProfile.h"

namespace engine {

struct PageScreen {
    int width = 0;             // canvas width in device pixels
    int height = 0;            // canvas height in device pixels
    float pixelRatio = 1;      // the page's devicePixelRatio
    bool touch = false;        // the page reports a touch screen
};

// A profile named "web" of the page's size (at least 1 × 1), orientation from its shape (square
// counts as portrait), 96 dpi per CSS pixel ratio, no insets, not Android.
DeviceProfile PageDeviceProfile(const PageScreen& screen);

}  // namespace engine
