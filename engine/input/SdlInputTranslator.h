#pragma once
// Turns SDL events into Input feeds. SDL reports top-left window coordinates; the window shows the
// device screen (Input::ScreenSize(), which the app sets before events arrive) at the largest size
// that keeps its aspect, with bars around it (Letterbox). Pointer positions are mapped through the
// window's current size, which follows its resize events, and flipped to y up.
//
// Mouse events that SDL synthesises from touches are kept, so the primary mouse button follows
// the first finger as in common game engines.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>

#include "engine/input/Key.h"
#include "engine/math/Vector2.h"

namespace engine {

struct SdlInputTranslatorDef {
    // The window's size when it was made, in SDL's window coordinates (> 0); 0 × 0 means a window
    // of the screen's own size.
    int windowWidth = 0;
    int windowHeight = 0;
};

class SdlInputTranslator {
public:
    using FocusCallback = std::function<void(bool focused)>;

    explicit SdlInputTranslator(SdlInputTranslatorDef def = {});

    // True when the event was input or a focus change and has been handled.
    bool Translate(const SDL_Event& event);
    // Called on focus gain and loss; on loss Input::ReleaseAll() runs first.
    void SetFocusCallback(FocusCallback callback);

    // Key::None for keys the game does not use. The Android back key maps to Escape.
    static Key KeyFromSdl(SDL_Keycode code);

private:
    int FingerIdFor(SDL_FingerID sdlFinger);

    Vector2 FromWindow(float x, float y) const;

    float _windowWidth = 0;   // current, in window coordinates; 0 follows the screen size
    float _windowHeight = 0;
    FocusCallback _focusCallback;
    std::map<SDL_FingerID, int> _fingerIds;  // SDL's finger ids are large; the game sees 0, 1, ...
};

}  // namespace engine
