#pragma once
// Turns SDL events into Input feeds. SDL reports top-left window coordinates; the window may show
// the device screen scaled down, so window pixels are multiplied by windowScale and flipped with
// Input::ScreenSize() (device pixels), which the app sets before events arrive.
//
// Mouse events that SDL synthesises from touches are kept, so the primary mouse button follows
// the first finger as in common game engines.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>

#include "engine/input/Key.h"

namespace engine {

struct SdlInputTranslatorDef {
    float windowScale = 1;  // device pixels per window pixel (> 0)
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

    float _windowScale = 1;
    FocusCallback _focusCallback;
    std::map<SDL_FingerID, int> _fingerIds;  // SDL's finger ids are large; the game sees 0, 1, ...
};

}  // namespace engine
