/*
 * Turns a JSON script into a time-sorted list of events and plays it into Input and Platform, one
 * step per Update. LoadText checks the whole script before anything is played and gives it up at
 * the first error. Update runs AdvanceGestures, which moves or ends the presses already begun,
 * before StartDue, which begins the events whose time has come. A tap, drag, hold or key stays in
 * _gestures from its start until its end is fed, while raw touches and focus changes are fed once
 * and leave nothing there. _next is the first event not yet started.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/DeviceProfiles.h"
#include "engine/platform/Platform.h"
#include "engine/resources/JsonMembers.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

// Frame clocks add up float steps (0.1 * 4 falls short of 0.4); times this close count as reached.
constexpr double TIME_EPSILON = 1e-9;

// Thrown only inside parsing and turned into one error line.
struct ScriptError {
    std::string text;
};

// Throwing abandons the whole script, so the code after a check may rely on what it tested. Index
// 3, field "t" and problem "missing" give "entry 3: field 't': missing"; an empty field drops the
// middle part.
[[noreturn]] void Fail(std::size_t index, std::string_view field, std::string_view problem) {
    std::string text = "entry " + std::to_string(index);
    if (!field.empty()) text += ": field '" + std::string(field) + "'";
    text += ": ";
    text += problem;
    throw ScriptError{text};
}

double Seconds(const json& value, std::size_t index, std::string_view field) {
    if (!value.is_number()) Fail(index, field, "expected a number of seconds");
    double s = value.get<double>();
    // Zero passes, so a drag or hold may have no length. NaN compares false with 0, hence the
    // separate finite test.
    if (!std::isfinite(s) || s < 0) Fail(index, field, "expected a number of seconds >= 0");
    return s;
}

Vector2 Position(const json& value, std::size_t index, std::string_view field) {
    // The size is tested before the elements because the const operator[] of nlohmann::json does
    // not check its index.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        Fail(index, field, "expected [x, y] in pixels");
    double x = value[0].get<double>();
    double y = value[1].get<double>();
    // Positions are not held against any screen here; negative or off-screen coordinates load as
    // they are.
    if (!std::isfinite(x) || !std::isfinite(y)) Fail(index, field, "expected finite pixel coordinates");
    return {static_cast<float>(x), static_cast<float>(y)};
}

// The fields of one object of entry `index`, all of them among `allowed`.
JsonMembers Fields(const json& object, std::initializer_list<std::string_view> allowed, std::size_t index,
                   std::string prefix) {
    JsonMembers fields(object, std::move(prefix));
    fields.Allow(allowed);
    if (std::vector<std::string> unknown = fields.UnknownKeys(); !unknown.empty())
        Fail(index, fields.PathOf(unknown.front()), "unknown field");
    return fields;
}

// Turns an absent field into a ScriptError, so callers use the result without a null test.
const json& Member(JsonMembers& fields, std::string_view name, std::size_t index) {
    const json* value = fields.Find(name);
    if (!value) Fail(index, fields.PathOf(name), "missing");
    return *value;
}

// Wider than any screen a profile can have; a larger number is a typing error, not a device.
constexpr long long MAX_SCREEN_SIDE = 100000;

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

std::optional<ScriptedInput> ScriptedInput::LoadFile(const std::filesystem::path& file) {
    std::optional<std::string> text = Resources::ReadFile(file);
    if (!text) {
        Log::Error("ScriptedInput: cannot read " + file.string());
        return std::nullopt;
    }
    return LoadText(*text, file.string());
}

std::optional<ScriptedInput> ScriptedInput::LoadText(std::string_view text, std::string_view sourceName) {
    const std::string prefix = "ScriptedInput: " + std::string(sourceName) + ": ";
    JsonError error;
    std::optional<json> parsed = JsonText::Parse(text, error);
    if (!parsed) {
        Log::Error(prefix + "not valid JSON at " + error.position + ": " + error.reason);
        return std::nullopt;
    }
    ScriptedInput script;
    // A bare array is itself the event list; for an object this is redirected to its "events"
    // member. The pointer is still used after session below has gone out of scope, so it has to
    // refer into parsed, which lives until the function returns.
    const json* events = &*parsed;
    if (parsed->is_object()) {
        JsonMembers session(*parsed, "");
        session.Allow({"device", "screen", "events"});
        if (std::vector<std::string> unknown = session.UnknownKeys(); !unknown.empty()) {
            Log::Error(prefix + "unknown member '" + unknown.front() + "'; expected device, screen and events");
            return std::nullopt;
        }
        const json* device = session.Find("device");
        // An empty name is refused because an empty _device is how a bare array is recognised
        // later.
        if (!device || !device->is_string() || device->get<std::string>().empty()) {
            Log::Error(prefix + "member 'device': expected the name of the device profile the session was written for");
            return std::nullopt;
        }
        script._device = device->get<std::string>();
        if (const json* screen = session.Find("screen")) {
            // Reads the side as long long and bounds it before the get<int> below, so an oversized
            // number is rejected rather than narrowed. Zero must not get through: a _screenWidth
            // of 0 means that the script gave no screen.
            const auto side = [&](std::size_t i) {
                return screen->is_array() && screen->size() == 2 && (*screen)[i].is_number_integer() &&
                       (*screen)[i].get<long long>() > 0 && (*screen)[i].get<long long>() <= MAX_SCREEN_SIDE;
            };
            if (!side(0) || !side(1)) {
                Log::Error(prefix + "member 'screen': expected [width, height] in whole pixels from 1 to " +
                           std::to_string(MAX_SCREEN_SIDE));
                return std::nullopt;
            }
            script._screenWidth = (*screen)[0].get<int>();
            script._screenHeight = (*screen)[1].get<int>();
        }
        events = session.Find("events");
        if (!events) {
            Log::Error(prefix + "member 'events': missing");
            return std::nullopt;
        }
    }
    const json& root = *events;
    if (!root.is_array()) {
        Log::Error(prefix + "expected a JSON array of events");
        return std::nullopt;
    }

    try {
        for (std::size_t i = 0; i < root.size(); ++i) {
            const json& entry = root[i];
            if (!entry.is_object()) Fail(i, "", "expected an object");
            Event ev;
            auto t = entry.find("t");
            if (t == entry.end()) Fail(i, "t", "missing");
            ev.t = Seconds(*t, i, "t");

            static constexpr std::string_view ACTIONS[] = {"tap", "drag", "hold", "key", "touch", "focus"};
            std::string_view action;
            // Goes through all the names even after a match, to catch an entry with two actions.
            // With "hold" and "tap" in one entry the message names 'tap' first, since the order is
            // that of ACTIONS and not of the file.
            for (auto name : ACTIONS) {
                if (!entry.contains(name)) continue;
                if (!action.empty())
                    Fail(i, "",
                         "has both '" + std::string(action) + "' and '" + std::string(name) +
                             "'; expected exactly one of tap, drag, hold, key, touch, focus");
                action = name;
            }
            if (action.empty()) Fail(i, "", "expected one of tap, drag, hold, key, touch, focus");
            // "mouse" is allowed for every action at this point so that the test below can explain
            // where it belongs, instead of calling it an unknown field.
            JsonMembers fields = Fields(entry, {"t", action, "mouse"}, i, "");
            if (const json* mouse = fields.Find("mouse")) {
                if (action == "key" || action == "touch" || action == "focus")
                    Fail(i, "mouse", "only allowed with tap, drag or hold");
                if (!mouse->is_boolean()) Fail(i, "mouse", "expected true or false");
                ev.mouse = mouse->get<bool>();
            }

            // The const operator[] needs a key that exists; the contains test in the loop above
            // has made sure of that.
            const json& body = entry[std::string(action)];
            if (action == "tap") {
                ev.action = Action::Tap;
                ev.from = Position(body, i, "tap");
            } else if (action == "drag") {
                ev.action = Action::Drag;
                if (!body.is_object()) Fail(i, "drag", "expected an object with from, to and duration");
                JsonMembers drag = Fields(body, {"from", "to", "duration"}, i, "drag");
                ev.from = Position(Member(drag, "from", i), i, "drag.from");
                ev.to = Position(Member(drag, "to", i), i, "drag.to");
                ev.duration = Seconds(Member(drag, "duration", i), i, "drag.duration");
            } else if (action == "hold") {
                ev.action = Action::Hold;
                if (!body.is_object()) Fail(i, "hold", "expected an object with pos and duration");
                JsonMembers hold = Fields(body, {"pos", "duration"}, i, "hold");
                ev.from = Position(Member(hold, "pos", i), i, "hold.pos");
                ev.duration = Seconds(Member(hold, "duration", i), i, "hold.duration");
            } else if (action == "focus") {
                ev.action = Action::Focus;
                if (!body.is_boolean()) Fail(i, "focus", "expected true or false");
                ev.focus = body.get<bool>();
            } else if (action == "key") {
                ev.action = Action::Key;
                if (!body.is_string()) Fail(i, "key", "expected a key name such as \"Escape\"");
                auto key = KeyFromName(body.get<std::string>());
                if (!key) Fail(i, "key", "unknown key '" + body.get<std::string>() + "'");
                ev.key = *key;
            } else {
                ev.action = Action::Touch;
                if (!body.is_object()) Fail(i, "touch", "expected an object with id, phase and pos");
                JsonMembers touch = Fields(body, {"id", "phase", "pos"}, i, "touch");
                const json& id = Member(touch, "id", i);
                // The range is tested on the long long, before the value is narrowed to int.
                if (!id.is_number_integer() || id.get<long long>() < 0 || id.get<long long>() > 1000)
                    Fail(i, "touch.id", "expected a finger id from 0 to 1000");
                ev.fingerId = id.get<int>();
                const json& phase = Member(touch, "phase", i);
                // A phase that is not a string becomes nullopt too, so it ends in the same message
                // as an unknown name.
                auto parsed = phase.is_string() ? TouchPhaseFromName(phase.get<std::string>()) : std::nullopt;
                if (!parsed)
                    Fail(i, "touch.phase", "expected one of Began, Moved, Stationary, Ended, Canceled");
                ev.phase = *parsed;
                ev.from = Position(Member(touch, "pos", i), i, "touch.pos");
            }
            script._events.push_back(ev);
        }
    } catch (const ScriptError& e) {
        Log::Error(prefix + e.text);
        return std::nullopt;
    }
    // Sorting waits until every entry is parsed, so that error lines count entries as the file has
    // them. StartDue depends on the ascending order: it stops at the first event that is not due,
    // and an early event behind a late one would be held up.
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const Event& a, const Event& b) { return a.t < b.t; });
    return script;
}

// The result has no subject: it starts with a verb, for a caller to put the script's name in
// front.
std::string ScriptedInput::MismatchWith(const DeviceProfile& profile) const {
    const std::string here = "this run's " + profile.name + " (" + SizeText(profile.screenWidth, profile.screenHeight) + ")";
    if (_device.empty())
        return "names no device it was written for (its \"device\" member), so it cannot be played on " + here;
    int width = _screenWidth, height = _screenHeight;
    // No screen in the script, so the size comes from the named profile. A script that gives its
    // own screen skips this lookup, and an unknown device name then shows up only as a mismatch
    // below.
    if (width == 0) {
        std::optional<DeviceProfile> written = DeviceProfiles::Find(_device);
        if (!written) return "was written for an unknown device '" + _device + "'";
        width = written->screenWidth;
        height = written->screenHeight;
    }
    // Name and size must both agree: a "desktop" script with screen [1024, 768] does not match a
    // desktop profile of another size.
    if (_device == profile.name && width == profile.screenWidth && height == profile.screenHeight) return {};
    return "was written for the " + _device + " (" + SizeText(width, height) + "), not for " + here;
}

bool ScriptedInput::IsFinished() const {
    // The last event leaves the list when it starts, yet its press may still be down; a final tap
    // needs one more update for its release.
    return _next >= _events.size() && _gestures.empty();
}

// Each call is one step of playback whatever time has passed: a second call with the same time
// already releases a tap or key begun by the first.
void ScriptedInput::Update(double timeSeconds) {
    if (timeSeconds < _lastTime) timeSeconds = _lastTime;  // a clock that steps back must not replay
    _lastTime = timeSeconds;
    if (Input::ScreenSize().y <= 0 && !_warnedNoScreen) {
        Log::Warning("ScriptedInput: the screen size is not set; positions cannot be flipped to bottom-left");
        _warnedNoScreen = true;
    }
    // Gestures begun earlier move first, so that what starts now sees the state of this frame.
    bool pointerEnded = AdvanceGestures(timeSeconds);
    StartDue(timeSeconds, pointerEnded);
}

// Sends one step of a gesture to the finger or the mouse, as its event asks. The flip uses the
// screen height at this moment: at a height of 1920, a top-left y of 900 becomes 1020.
void ScriptedInput::FeedPointer(const Gesture& g, TouchPhase phase, Vector2 topLeft) const {
    Vector2 pos{topLeft.x, Input::ScreenSize().y - topLeft.y};
    if (!_events[g.event].mouse) {
        Input::FeedTouch(g.fingerId, phase, pos);
        return;
    }
    // Input has only down, up and move for the mouse, so both ways of ending a touch become a
    // button release.
    switch (phase) {
        case TouchPhase::Began:
            Input::FeedMouseButton(true, pos);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            Input::FeedMouseButton(false, pos);
            break;
        default:
            Input::FeedMouseMove(pos);
            break;
    }
}

// Gives the smallest id from 0 up that neither _gestures nor a live touch in Input holds. Asking
// Input as well keeps generated fingers apart from raw touches, which choose their own ids: with a
// raw finger 0 down and no gestures running, the result is 0 + 1 = 1.
int ScriptedInput::FreeFingerId() const {
    std::set<int> used;
    for (const auto& g : _gestures) used.insert(g.fingerId);
    for (int i = 0; i < Input::TouchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) used.insert(t.fingerId);
    }
    int id = 0;
    while (used.count(id)) ++id;
    return id;
}

// Takes every running gesture one step further and keeps those that still have a step to come. A
// released key does not count as an ended pointer, so it holds back no tap, drag or hold.
bool ScriptedInput::AdvanceGestures(double now) {
    std::vector<Gesture> running;
    bool pointerEnded = false;
    for (Gesture& g : _gestures) {
        const Event& ev = _events[g.event];
        switch (ev.action) {
            case Action::Tap:
                // A tap has no timing of its own: it began in an earlier update, so this one
                // releases it.
                FeedPointer(g, TouchPhase::Ended, ev.from);
                pointerEnded = true;
                break;
            case Action::Key:
                Input::FeedKey(ev.key, false);
                break;
            case Action::Hold:
                // Nothing is fed while the hold lasts, because BeginFrame itself turns a Began
                // touch Stationary. A duration of 0 ends here on the first update after the press.
                if (now - g.startTime >= ev.duration - TIME_EPSILON) {
                    FeedPointer(g, TouchPhase::Ended, ev.from);
                    pointerEnded = true;
                } else {
                    running.push_back(g);
                }
                break;
            case Action::Drag: {
                // The last Moved already reached "to" in the previous update, so the release comes
                // at an unchanged position.
                if (g.atEnd) {
                    FeedPointer(g, TouchPhase::Ended, ev.to);
                    pointerEnded = true;
                    break;
                }
                double elapsed = now - g.startTime;
                // The first branch also covers a duration of 0, which would otherwise divide by
                // zero. For a drag from x 100 to 600 in 0.5 s, begun at 2.0, an update at 2.25
                // gives progress 0.5 and x 350.
                double progress =
                    elapsed >= ev.duration - TIME_EPSILON ? 1.0 : std::clamp(elapsed / ev.duration, 0.0, 1.0);
                FeedPointer(g, TouchPhase::Moved,
                            Vector2::Lerp(ev.from, ev.to, static_cast<float>(progress)));
                g.atEnd = progress >= 1.0;
                // Kept even at full progress, so that the final move and the release fall in
                // different updates. Even the shortest drag therefore takes three: press, move,
                // release.
                running.push_back(g);
                break;
            }
            // StartDue feeds these directly and never stores them as gestures; the cases only
            // complete the switch.
            case Action::Touch:
            case Action::Focus:
                break;
        }
    }
    // Replaced before StartDue runs, so FreeFingerId no longer counts the gestures that have just
    // ended.
    _gestures = std::move(running);
    return pointerEnded;
}

// Starts due events in list order. Several presses may begin in one update: two finger taps due
// together, with nothing else running, get ids 0 and 1.
void ScriptedInput::StartDue(double now, bool pointerEnded) {
    for (; _next < _events.size() && _events[_next].t <= now + TIME_EPSILON; ++_next) {
        const Event& ev = _events[_next];
        bool isGesture = ev.action == Action::Tap || ev.action == Action::Drag || ev.action == Action::Hold;
        // A press that begins in the frame another one ends would read as one long press to code
        // that watches the first touch; it waits a frame, and what follows it waits too.
        if (isGesture && pointerEnded) return;
        // The start time is the update's clock, not ev.t: a hold of 1 s due at 3.0 but begun at
        // 3.02 is released from 4.02 on.
        Gesture g{_next, 0, now, false};
        switch (ev.action) {
            case Action::Touch:
                Input::FeedTouch(ev.fingerId, ev.phase, {ev.from.x, Input::ScreenSize().y - ev.from.y});
                // Goes on to the loop's ++_next and skips the push below, since a raw touch has no
                // later step.
                continue;
            case Action::Focus:
                // The app going to the background and coming back, as the window layer reports it.
                Platform::SetFocus(ev.focus);
                continue;
            case Action::Key:
                Input::FeedKey(ev.key, true);
                break;
            case Action::Tap:
            case Action::Hold:
            case Action::Drag:
                // Mouse gestures get -1, which lies outside the ids FreeFingerId hands out and so
                // takes none from a finger.
                g.fingerId = ev.mouse ? -1 : FreeFingerId();
                FeedPointer(g, TouchPhase::Began, ev.from);
                break;
        }
        // AdvanceGestures has already run in this update, so the new gesture takes its next step
        // in the following one. That is what keeps a tap or key down for a whole frame.
        _gestures.push_back(g);
    }
}

}  // namespace engine
