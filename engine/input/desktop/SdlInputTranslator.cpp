/*
 * Sorts SDL events by type and feeds those it handles to Input in the game's own terms. Translate
 * is the entry point; mouse and finger positions both go through FromWindow, so they agree about
 * the same spot. The window size and the finger table are state carried between events: resizes
 * replace the size, while finger events add and remove ids. Losing focus empties the table, since
 * the matching lift events may not come.
 */
#include "engine/input/SdlInputTranslator.h"

#include <cmath>
#include <set>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Letterbox.h"

namespace engine {
namespace {

// Gives Input's button numbers: left 0, right 1, middle 2. Other buttons get -1, which Translate
// feeds as a mere pointer move, since their events still carry a position.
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

SdlInputTranslator::SdlInputTranslator(SdlInputTranslatorDef def) {
    // 0 × 0 passes quietly as the request for the screen's size, while 800 × 0 or -1 × 600 is
    // logged. After the error both fields keep their 0, which leads to the same fallback.
    const bool unset = def.windowWidth == 0 && def.windowHeight == 0;
    if (!unset && (def.windowWidth <= 0 || def.windowHeight <= 0)) {
        Log::Error("SdlInputTranslator: the window size must be positive; using the screen size");
        return;
    }
    _windowWidth = static_cast<float>(def.windowWidth);
    _windowHeight = static_cast<float>(def.windowHeight);
}

Vector2 SdlInputTranslator::FromWindow(float x, float y) const {
    const Vector2 screen = Input::ScreenSize();
    // Either both window sizes count or neither does; without them the screen size stands in for
    // the window, for instance until the first resize event.
    const bool sized = _windowWidth > 0 && _windowHeight > 0;
    const Vector2 p = Letterbox::ToFrame({x, y}, screen.x, screen.y, sized ? _windowWidth : screen.x,
                                         sized ? _windowHeight : screen.y);
    // The mapped point still counts y down from the top: on a screen 1080 high, y 100 becomes 980.
    return {p.x, screen.y - p.y};
}

void SdlInputTranslator::SetFocusCallback(FocusCallback callback) {
    _focusCallback = std::move(callback);
}

Key SdlInputTranslator::KeyFromSdl(SDL_Keycode code) {
    // Works by offset, so Key must list its letters in an unbroken run from A, and its digits from
    // Alpha0: SDLK_c lies 2 past SDLK_a and gives Key::A + 2.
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

// Gives a known finger its old id, and a new one the smallest id not in use. With ids 0 and 1
// held, lifting the first frees 0, so the next finger gets 0 and not 2.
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
    auto fromWindow = [&](float x, float y) { return FromWindow(x, y); };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = MouseButtonIndex(event.button.button);
            Vector2 pos = fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (button < 0) {
                Input::FeedMouseMove(pos);
            } else {
                Input::FeedMouseButton(event.type == SDL_MOUSEBUTTONDOWN, pos, button);
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            // Touchpads send wheel events for a finger's scroll as well; SDL reports those with
            // the same sign convention once the "natural" flip is taken out.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            Input::FeedMouseScroll(Vector2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * flip);
            return true;
        }
        case SDL_MOUSEMOTION:
            Input::FeedMouseMove(
                fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates are fractions of the window.
            const float w = _windowWidth > 0 ? _windowWidth : screen.x;
            const float h = _windowHeight > 0 ? _windowHeight : screen.y;
            // A finger at 0.5 across a window 800 wide becomes x 400, then takes the same route as
            // a mouse position.
            Vector2 pos = FromWindow(event.tfinger.x * w, event.tfinger.y * h);
            int id = FingerIdFor(event.tfinger.fingerId);
            TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
            Input::FeedTouch(id, phase, pos);
            // Frees the small id; without this the table would grow and new fingers would get ever
            // higher numbers.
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
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED) {
                // A zero or negative size is ignored and the last good one stays, because storing
                // 0 would switch the mapping to the screen size.
                if (event.window.data1 > 0 && event.window.data2 > 0) {
                    _windowWidth = static_cast<float>(event.window.data1);
                    _windowHeight = static_cast<float>(event.window.data2);
                }
                return true;
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                if (_focusCallback) _focusCallback(true);
                return true;
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Fingers and keys lifted while we are away never report their end.
                Input::ReleaseAll();
                // Otherwise the ids of fingers lifted unseen would stay taken.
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
