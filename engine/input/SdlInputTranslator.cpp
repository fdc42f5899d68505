/*
 * Translates SDL mouse, finger, key and focus events into Input feeds, one event per Translate
 * call. Positions are scaled and flipped with Input::ScreenSize(), so the screen size has to be
 * set before the first event. The finger map lasts between calls: an SDL finger keeps its small id
 * until it is lifted or focus is lost. Translate returns true for the kinds of event it handles,
 * even when nothing was fed, and false for the rest.
 */
#include "engine/input/SdlInputTranslator.h"

#include <cmath>
#include <set>

#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Spelled out because SDL's order differs from Input's: SDL counts left, middle, right, while
// Input has the secondary button at 1 and the middle one at 2.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

SdlInputTranslator::SdlInputTranslator(SdlInputTranslatorDef def) : _windowScale(def.windowScale) {
    // Written as !(x > 0) so that NaN is caught too; infinity needs the second test.
    if (!(_windowScale > 0) || !std::isfinite(_windowScale)) {
        Log::Error("SdlInputTranslator: window scale must be a positive number; using 1");
        _windowScale = 1;
    }
}

void SdlInputTranslator::SetFocusCallback(FocusCallback callback) {
    _focusCallback = std::move(callback);
}

Key SdlInputTranslator::KeyFromSdl(SDL_Keycode code) {
    // Relies on Key listing A to Z and Alpha0 to Alpha9 without gaps, in the order of SDL's codes:
    // SDLK_c is 2 past SDLK_a and gives Key::C.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        default:
            return Key::None;
    }
}

// Gives a finger its known id or the smallest free one. With ids 0 and 1 in use, lifting the first
// frees 0 for the next new finger.
int SdlInputTranslator::FingerIdFor(SDL_FingerID sdlFinger) {
    auto it = _fingerIds.find(sdlFinger);
    if (it != _fingerIds.end()) return it->second;
    std::set<int> used;
    for (const auto& [sdl, id] : _fingerIds) used.insert(id);
    int id = 0;
    while (used.count(id)) ++id;
    _fingerIds.emplace(sdlFinger, id);
    return id;
}

bool SdlInputTranslator::Translate(const SDL_Event& event) {
    const Vector2 screen = Input::ScreenSize();
    auto fromWindow = [&](float x, float y) {
        // At a scale of 2 and a screen height of 1600, window y 100 becomes 1600 - 200 = 1400.
        return Vector2{x * _windowScale, screen.y - y * _windowScale};
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = MouseButtonIndex(event.button.button);
            Vector2 pos = fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (button < 0) {
                // A button without an index still reports where the pointer is.
                Input::FeedMouseMove(pos);
            } else {
                Input::FeedMouseButton(event.type == SDL_MOUSEBUTTONDOWN, pos, button);
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            Input::FeedMouseMove(
                fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates are normalised to the window, so they scale straight to the screen.
            Vector2 pos{event.tfinger.x * screen.x, screen.y - event.tfinger.y * screen.y};
            int id = FingerIdFor(event.tfinger.fingerId);
            TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
            Input::FeedTouch(id, phase, pos);
            // Erased only after the feed, which needed the id; a new touch may then take it over.
            if (phase == TouchPhase::Ended) _fingerIds.erase(event.tfinger.fingerId);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) return true;  // held keys report one down edge
            Key key = KeyFromSdl(event.key.keysym.sym);
            if (key != Key::None) Input::FeedKey(key, event.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                if (_focusCallback) _focusCallback(true);
                return true;
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Fingers and keys lifted while we are away never report their end.
                Input::ReleaseAll();
                _fingerIds.clear();
                if (_focusCallback) _focusCallback(false);
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace engine
