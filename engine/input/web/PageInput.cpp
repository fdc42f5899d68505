/*
 * Turns the browser's mouse, touch, key, visibility and focus callbacks into queued events and
 * hands one frame's share of them to Input. Install registers the handlers once, with the instance
 * as their user pointer; a handler fills an Event and calls Queue without touching Input.
 * Positions stay in viewport pixels while queued and are mapped in Flush, so they use the canvas's
 * place and size at that moment. Focus changes wait in the same queue as presses, and FocusChanged
 * acts on them when Flush reaches them.
 */
#include "engine/input/web/PageInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <set>

#include "engine/input/Input.h"
#include "engine/input/PageKeys.h"

// clang-format off
// A point of the page's viewport (CSS pixels) in the canvas's device pixels from its top-left.
EM_JS(void, pv_canvas_point, (float clientX, float clientY, float* x, float* y), {
    var c = Module["canvas"];
    var r = c ? c.getBoundingClientRect() : null;
    var ok = r && r.width > 0 && r.height > 0;
    HEAPF32[x >> 2] = ok ? (clientX - r.left) * c.width / r.width : clientX;
    HEAPF32[y >> 2] = ok ? (clientY - r.top) * c.height / r.height : clientY;
});

// Read once by Install, because the visibility event reports later changes but not the state the
// page starts in.
EM_JS(int, pv_page_visible, (), { return document.visibilityState === "hidden" ? 0 : 1; });

// Stops the page from scrolling or zooming under the game's touches and from taking its keys.
EM_JS(void, pv_canvas_prepare, (), {
    var c = Module["canvas"];
    if (!c) return;
    c.style.touchAction = "none";
    if (!c.hasAttribute("tabindex")) c.setAttribute("tabindex", "0");
    c.addEventListener("contextmenu", function(e) { e.preventDefault(); });
});
// clang-format on

namespace engine {
namespace {

// Selector for the press and touch handlers. It has to name the same element as Module.canvas,
// which pv_canvas_point measures, or positions would be mapped against another element.
const char* CANVAS = "#canvas";

// Swaps the page's last two buttons: 2 becomes 1 and 1 becomes 2. Other buttons give -1, on which
// OnMouse queues nothing and leaves the event to the page.
int ButtonIndex(unsigned short pageButton) {
    // The page numbers buttons 0 primary, 1 middle, 2 secondary.
    return pageButton == 0 ? 0 : pageButton == 2 ? 1 : pageButton == 1 ? 2 : -1;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* input = static_cast<PageInput*>(user);
    PageInput::Event ev;
    ev.position = {static_cast<float>(e->clientX), static_cast<float>(e->clientY)};
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        ev.kind = PageInput::Event::Kind::MouseMove;
    } else {
        int button = ButtonIndex(e->button);
        if (button < 0) return EM_FALSE;
        ev.kind = PageInput::Event::Kind::MouseButton;
        ev.down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
        ev.button = button;
    }
    input->Queue(ev);
    // Returning true makes Emscripten prevent the browser's default action; presses and releases
    // are taken from the page this way, moves are not.
    return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* input = static_cast<PageInput*>(user);
    TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? TouchPhase::Began
                       : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchPhase::Moved
                       : type == EMSCRIPTEN_EVENT_TOUCHEND  ? TouchPhase::Ended
                                                            : TouchPhase::Canceled;
    bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that this event is not about. Without the skip, lifting one
        // finger would queue an end for those still resting on the canvas.
        if (!t.isChanged) continue;
        PageInput::Event ev;
        ev.kind = PageInput::Event::Kind::Touch;
        ev.position = {static_cast<float>(t.clientX), static_cast<float>(t.clientY)};
        // An ending touch gives its number back inside this call, yet the returned id is still the
        // one its earlier events carried.
        ev.finger = input->FingerIdFor(t.identifier, ending);
        ev.phase = phase;
        input->Queue(ev);
        // As SDL does on desktop, the primary mouse button follows the first finger.
        if (ev.finger == 0) {
            PageInput::Event mouse;
            mouse.position = ev.position;
            if (phase == TouchPhase::Moved) {
                mouse.kind = PageInput::Event::Kind::MouseMove;
            } else {
                mouse.kind = PageInput::Event::Kind::MouseButton;
                // Ended and Canceled both leave down false, so a cancelled touch releases the
                // mouse button as well.
                mouse.down = phase == TouchPhase::Began;
            }
            input->Queue(mouse);
        }
    }
    // The page must not also make mouse events, scroll or zoom from them.
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    Key key = KeyFromPageCode(e->code);
    if (key == Key::None) return EM_FALSE;
    // Auto-repeats are not queued, but they still reach the return below, so holding Tab keeps
    // being withheld from the page.
    if (!e->repeat) {
        PageInput::Event ev;
        ev.kind = PageInput::Event::Kind::Key;
        ev.key = key;
        ev.down = type == EMSCRIPTEN_EVENT_KEYDOWN;
        static_cast<PageInput*>(user)->Queue(ev);
    }
    // Tab and Backspace would leave the game or the page.
    return key == Key::Tab || key == Key::Backspace || key == Key::Space;
}

// The game has the focus while the page is visible and its window focused; a page opened in the
// background starts hidden, one opened in front starts focused.
struct PageFocus {
    bool visible = true;
    bool windowFocused = true;
};

// One state shared by the two focus handlers and Install, since each event reports just one of the
// two flags and the other must be remembered.
PageFocus& Focus() {
    static PageFocus focus;
    return focus;
}

// Queues the combined state even when it has not changed. Hiding the page and then blurring the
// window queues false twice, and FocusChanged drops the second. On return, focus counts as
// regained once both flags are true again, whichever comes first.
void QueueFocus(PageInput* input) {
    PageInput::Event ev;
    ev.kind = PageInput::Event::Kind::Focus;
    ev.down = Focus().visible && Focus().windowFocused;
    input->Queue(ev);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    Focus().visible = !e->hidden;
    QueueFocus(static_cast<PageInput*>(user));
    return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* user) {
    // Serves both focus and blur: a type other than focus counts as the window losing it.
    Focus().windowFocused = type == EMSCRIPTEN_EVENT_FOCUS;
    QueueFocus(static_cast<PageInput*>(user));
    return EM_FALSE;
}

}  // namespace

PageInput& PageInput::Install() {
    // The initialiser runs on the first call only, so handlers are not registered twice. The
    // object is never deleted, which keeps the pointer given to the browser callbacks valid.
    static PageInput* input = [] {
        auto* p = new PageInput();
        pv_canvas_prepare();
        Focus().visible = pv_page_visible() != 0;
        // The instance starts out as focused, so only a hidden start needs an event to correct it.
        if (!Focus().visible) QueueFocus(p);
        emscripten_set_mousedown_callback(CANVAS, p, EM_TRUE, OnMouse);
        // Up and move on the whole document, so a press that leaves the canvas still ends.
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, p, EM_TRUE, OnMouse);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, p, EM_TRUE, OnMouse);
        emscripten_set_touchstart_callback(CANVAS, p, EM_TRUE, OnTouch);
        emscripten_set_touchmove_callback(CANVAS, p, EM_TRUE, OnTouch);
        emscripten_set_touchend_callback(CANVAS, p, EM_TRUE, OnTouch);
        emscripten_set_touchcancel_callback(CANVAS, p, EM_TRUE, OnTouch);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, p, EM_TRUE, OnKey);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, p, EM_TRUE, OnKey);
        emscripten_set_visibilitychange_callback(p, EM_TRUE, OnVisibility);
        emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, p, EM_TRUE, OnFocus);
        emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, p, EM_TRUE, OnFocus);
        return p;
    }();
    return *input;
}

// Gives a known touch its number and a new one the smallest number not in use. With 0 and 1 down,
// lifting 0 frees it, and the next new finger becomes 0 while the other stays 1.
int PageInput::FingerIdFor(long pageIdentifier, bool ending) {
    auto it = _fingerIds.find(pageIdentifier);
    int id = 0;
    if (it != _fingerIds.end()) {
        id = it->second;
    } else {
        std::set<int> used;
        for (const auto& [page, game] : _fingerIds) used.insert(game);
        while (used.count(id)) ++id;
        _fingerIds.emplace(pageIdentifier, id);
    }
    if (ending) _fingerIds.erase(pageIdentifier);
    return id;
}

// The canvas point counts y from the top, so it is subtracted from the screen height: at height
// 600, y 150 becomes 450. ScreenSize must be in the canvas's device pixels for this to line up.
// With no canvas, or one of zero size, the viewport position goes through unscaled but is still
// flipped.
Vector2 PageInput::ToScreen(Vector2 client) const {
    float x = 0, y = 0;
    pv_canvas_point(client.x, client.y, &x, &y);
    return {x, Input::ScreenSize().y - y};
}

void PageInput::FocusChanged(bool focused) {
    if (focused == _focused) return;
    _focused = focused;
    if (!focused) {
        // Fingers and keys lifted while we are away never report their end.
        Input::ReleaseAll();
        _fingerIds.clear();
    }
    // Runs after the release above, so on a loss the callback is called when Input has already
    // been told to let go.
    if (_focusCallback) _focusCallback(focused);
}

// PageEventsForOneFrame decides how many leading events this frame may take; the rest wait for the
// next Flush. With five queued and three taken, two stay at the front of the queue. The loop walks
// a local vector, so a focus callback that queues an event does not disturb it.
void PageInput::Flush() {
    std::vector<Event> events = std::move(_events);
    // A moved-from vector has an unspecified content, so it is emptied explicitly.
    _events.clear();
    const std::size_t used = PageEventsForOneFrame(events);
    // The tail must be copied back before the resize below destroys it.
    _events.assign(events.begin() + static_cast<std::ptrdiff_t>(used), events.end());
    events.resize(used);
    for (const Event& e : events) {
        switch (e.kind) {
            case Event::Kind::MouseButton: Input::FeedMouseButton(e.down, ToScreen(e.position), e.button); break;
            case Event::Kind::MouseMove: Input::FeedMouseMove(ToScreen(e.position)); break;
            case Event::Kind::Touch: Input::FeedTouch(e.finger, e.phase, ToScreen(e.position)); break;
            case Event::Kind::Key: Input::FeedKey(e.key, e.down); break;
            case Event::Kind::Focus: FocusChanged(e.down); break;
        }
    }
}

}  // namespace engine
