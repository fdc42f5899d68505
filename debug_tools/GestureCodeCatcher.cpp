#include "debug_tools/GestureCodeCatcher.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "debug_tools/CheatService.h"
#include "debug_tools/TrustedDevicesData.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "shell/config/BuildSettings.h"

namespace debug_tools {

namespace {

// A touch counts while it is down: the input lists an ended touch for one more frame.
bool IsPressed() {
    // With several fingers down, the press lasts until the last one is lifted, so a multi-touch
    // counts as one gesture.
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        const engine::TouchPhase phase = engine::Input::GetTouch(i).phase;
        if (phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled) return true;
    }
    return engine::Input::GetMouseButton(0);
}

// The first touch while there is one (at its release, the ended touch), else the mouse.
engine::Vector2 PointerPosition() {
    if (engine::Input::TouchCount() > 0) return engine::Input::GetTouch(0).position;
    return engine::Input::MousePosition();
}

// Outside a development build, only a tester's device: a code anyone can learn must not open the
// tools (and "Delete all preferences") to every player.
bool MayToggle() {
    if (CheatService::IsDevelopmentBuild()) return true;
    try {
        return TrustedDevicesData::IsThisDeviceTrusted();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

GestureCodeCatcher::GestureCodeCatcher() {
    for (int code : shell::BuildSettings::CHEAT_GESTURE_CODE) _gestureCodeSwypes.push_back(static_cast<SwypeType>(code));
}

void GestureCodeCatcher::Reflect(engine::ClassBuilder<GestureCodeCatcher>& b) {
    b.Field("_minSwypeDistance", &GestureCodeCatcher::_minSwypeDistance, engine::Private | engine::NonSerialized)
        .Field("_lastPressedState", &GestureCodeCatcher::_lastPressedState, engine::Private | engine::NonSerialized)
        .Inject("_cheatService", &GestureCodeCatcher::_cheatService);
}

void GestureCodeCatcher::Start() {
    // A fifth of the longer side, so the threshold is the same in portrait and landscape: 1920 by
    // 1080 gives 384 pixels.
    _minSwypeDistance = std::max(engine::Platform::ScreenWidth(), engine::Platform::ScreenHeight()) / 5;
}

void GestureCodeCatcher::Update() {
    const bool pressed = IsPressed();
    // Both edge tests compare with the previous frame's state, so that state is overwritten only
    // after them.
    if (pressed && !_lastPressedState) _lastMousePosition = PointerPosition();
    if (!pressed && _lastPressedState) OnRelease(PointerPosition());
    _lastPressedState = pressed;
}

// With a threshold of 384, a move of (100, 50) is a Tap and (500, 0) is Right. A move of (300,
// 300) is about 424 long, too long for a tap, yet neither axis passes 384, so it gives nothing.
// The axes are tested in a fixed order: (500, 600) is Right although it rises further.
std::optional<SwypeType> GestureCodeCatcher::Classify(engine::Vector2 from, engine::Vector2 to, std::int32_t minDistance) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const auto min = static_cast<float>(minDistance);
    if (std::hypot(dx, dy) < min) return SwypeType::Tap;
    if (dx > min) return SwypeType::Right;
    if (dy > min) return SwypeType::Up;
    if (-dx > min) return SwypeType::Left;
    if (-dy > min) return SwypeType::Down;
    return std::nullopt;
}

void GestureCodeCatcher::OnRelease(engine::Vector2 position) {
    if (auto swype = Classify(_lastMousePosition, position, _minSwypeDistance)) _swypes.push_back(*swype);
    if (_swypes.size() > CODE_LENGTH) _swypes.erase(_swypes.begin());
    if (_swypes.size() == CODE_LENGTH && _swypes == _gestureCodeSwypes && _cheatService && MayToggle())
        _cheatService->Toggle();
}

}  // namespace debug_tools
