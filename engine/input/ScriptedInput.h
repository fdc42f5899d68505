#pragma once
// Timed input from a small JSON script, for tests and headless runs.
//
// A session file names the device it was written for, since its positions only mean something on
// that screen:
//   {"device": "tablet", "events": [...]}
//   {"device": "desktop", "screen": [1024, 768], "events": [...]}   the profile at another size
// "device" is a device profile's name; "screen" (pixels, as the screen is held) defaults to that
// profile's own. A bare array of events is a script for no device in particular (scripts made in
// code); WrittenFor tells the two apart.
//
// Events: each has "t" (seconds from the start of the script, >= 0) and
// exactly one action:
//   {"t": 1.5, "tap": [540, 900]}                                   finger down, up the next frame
//   {"t": 2, "drag": {"from": [100, 900], "to": [600, 900], "duration": 0.5}}
//                                                                   down at "from", moved every frame
//                                                                   along the line, up at "to"
//   {"t": 3, "hold": {"pos": [540, 900], "duration": 1}}            down, still, up after "duration"
//   {"t": 3, "key": "Escape"}                                       key down, up the next frame
//   {"t": 4, "touch": {"id": 0, "phase": "Began", "pos": [540, 900]}}  one raw touch feed
//   {"t": 5, "focus": false}                                        the app loses (or regains) focus
// "tap", "drag" and "hold" may carry "mouse": true to drive the primary mouse button instead of
// a finger. Positions are device pixels with the origin at the TOP-left, as one reads them off a
// screenshot; they are flipped with Input::ScreenSize() when fed. Key names are those of KeyName,
// phases those of TouchPhaseName. Events need not be sorted; equal times keep file order.
//
// Gestures start at the first Update whose time has reached "t" and then play out over the
// following updates: a drag's progress is measured from the update that began it, so a late start
// still runs the whole path. Fingers of generated gestures take the lowest free id. A tap, drag
// or hold never begins in the update where another one ends (code that watches only the first
// touch would see one long press); it and the events after it wait for the next update.
//
// Malformed scripts load as nullopt with an error line naming the source, the entry (counted from
// 0) and the field.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/platform/DeviceProfile.h"

namespace engine {

class ScriptedInput {
public:
    static std::optional<ScriptedInput> LoadFile(const std::filesystem::path& file);
    // `sourceName` stands for the script in error lines.
    static std::optional<ScriptedInput> LoadText(std::string_view text,
                                                 std::string_view sourceName = "<text>");

    // Call once per frame after Input::BeginFrame, with the script clock (seconds, not decreasing).
    void Update(double timeSeconds);
    // Every event has been fed and every gesture has ended.
    bool IsFinished() const;
    // The device profile's name the script was written for; empty for a bare array of events.
    const std::string& Device() const { return _device; }
    // The screen it was written for, when the file gives one (pixels); (0, 0) otherwise.
    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    // Empty when the script was written for this device and screen; otherwise why it cannot be
    // played there, naming both.
    std::string MismatchWith(const DeviceProfile& profile) const;
    int EventCount() const { return static_cast<int>(_events.size()); }

private:
    enum class Action { Tap, Drag, Hold, Key, Touch, Focus };

    struct Event {
        double t = 0;  // seconds from the start of the script
        Action action = Action::Tap;
        Vector2 from;         // top-left pixels: tap/hold position, drag start, raw touch position
        Vector2 to;           // top-left pixels: drag end
        double duration = 0;  // seconds: drag or hold
        bool mouse = false;   // primary mouse button instead of a finger
        engine::Key key = engine::Key::None;
        int fingerId = 0;                      // raw touch only
        TouchPhase phase = TouchPhase::Began;  // raw touch only
        bool focus = true;                     // focus only
    };

    struct Gesture {
        std::size_t event = 0;  // index into _events
        int fingerId = 0;
        double startTime = 0;  // script time of the update that began it
        bool atEnd = false;    // a drag that has reached "to" ends on the next update
    };

    // True when a generated press ended in this update.
    bool AdvanceGestures(double now);
    void StartDue(double now, bool pointerEnded);
    void FeedPointer(const Gesture& g, TouchPhase phase, Vector2 topLeft) const;
    int FreeFingerId() const;

    std::string _device;
    int _screenWidth = 0;
    int _screenHeight = 0;
    std::vector<Event> _events;
    std::size_t _next = 0;
    std::vector<Gesture> _gestures;
    double _lastTime = 0;
    bool _warnedNoScreen = false;
};

}  // namespace engine
