/*
 * Polls the first touch each frame, or the mouse when there are no touches, and turns it into
 * gesture events for its listeners. Both paths share the press origin, the last position and the
 * drag flag. A press can still become a tap until it moves past the tolerance; after that it is a
 * drag and can't end as a tap. Hit tests against the interface gate press, release, tap and
 * cancel, while drag steps during a move go out untested.
 */
#include "game/screen/TouchScreen.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRaycaster.h"

namespace game {

using engine::Vector3;

void TouchScreen::Reflect(engine::ClassBuilder<TouchScreen>& b) {
    b.Field("tapTolerancePixels", &TouchScreen::tapTolerancePixels)
        .Field("rootUICanvas", &TouchScreen::rootUICanvas, engine::CanBeNull);
}

// Flooring first keeps the fraction in 0 to 1 for negative values too: -2.5 gives whole -3 and
// fraction 0.5, and since -3 is odd it rises to -2. The remainder is compared with 0, not 1,
// because fmod keeps the sign of a negative number.
int TouchScreen::RoundHalfToEven(float value) {
    double whole = std::floor(static_cast<double>(value));
    double fraction = static_cast<double>(value) - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    return static_cast<int>(whole);
}

void TouchScreen::OnAwake() {
    // The field is scaled in place, so this must run only once per object: 10 units at a scale
    // factor of 2.5 become 25 pixels, and a second pass would make them 62.5. Without a canvas the
    // designed number is used as pixels.
    if (engine::Canvas* canvas = rootUICanvas.Get()) tapTolerancePixels *= canvas->ScaleFactor();
    // The interface and the game must agree on when a press becomes a drag.
    const int threshold = RoundHalfToEven(tapTolerancePixels);
    for (engine::EventSystem* es : GetSceneObject()->GetWorld().FindObjectsOfType<engine::EventSystem>(true))
        es->pixelDragThreshold = threshold;
}

void TouchScreen::Update() {
    if (engine::Input::TouchCount() > 0)
        UpdateTouch();
    else
        UpdateMouse();
}

bool TouchScreen::MovedBeyondTolerance(Vector3 p) const {
    // Measured from where the press began, not from the last position, so a slow creep still adds
    // up to a drag. The squares are compared to spare a root, and the limit itself still counts as
    // a tap: a move of (6, 8) gives 100, which is not above 10 squared.
    Vector3 d = p - vTouchStart;
    return Vector3::Dot(d, d) > tapTolerancePixels * tapTolerancePixels;
}

bool TouchScreen::IsFreeForTouch(Vector3 p) const {
    engine::Canvas* canvas = rootUICanvas.Get();
    if (!canvas) return true;
    engine::Canvas* root = canvas->RootCanvas();
    return engine::UiRaycaster::RaycastCanvas(root ? *root : *canvas, p.XY()).empty();
}

bool TouchScreen::IsFreeForMouse(Vector3 q) {
    for (engine::EventSystem* es : engine::EventSystem::All())
        if (!es->RaycastAll(q.XY()).empty()) return false;
    return true;
}

void TouchScreen::UpdateTouch() {
    const engine::Touch touch = engine::Input::GetTouch(0);
    const Vector3 p(touch.position, 0);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            vTouchStart = vTouchLastPos = p;
            bIsDragging = false;
            if (OnTouchDownEvent.ListenerCount() > 0 && IsFreeForTouch(p)) OnTouchDownEvent.Invoke(p);
            break;
        case engine::TouchPhase::Moved:
            // The last position follows every move, even before the drag starts, so the first drag
            // step carries only the latest movement. With a tolerance of 10, moves to 6 and then
            // 12 pixels give a first delta of 6.
            if (!bIsDragging && MovedBeyondTolerance(p)) bIsDragging = true;
            if (bIsDragging && OnDragEvent.ListenerCount() > 0) OnDragEvent.Invoke(p - vTouchLastPos, p);
            vTouchLastPos = p;
            break;
        case engine::TouchPhase::Stationary:
            break;
        case engine::TouchPhase::Ended: {
            // One hit test serves both release and tap, and it is skipped when neither could be
            // raised. Release is raised before tap.
            const bool wantsFree = OnTouchUpEvent.ListenerCount() > 0 || (!bIsDragging && OnTapEvent.ListenerCount() > 0);
            const bool free = wantsFree && IsFreeForTouch(p);
            if (free && OnTouchUpEvent.ListenerCount() > 0) OnTouchUpEvent.Invoke(p);
            if (bIsDragging) {
                // Cleared before the closing drag step, so a handler that reads the flag sees the
                // drag as over. This step is sent even when the finger lifts over a control.
                bIsDragging = false;
                if (OnDragEvent.ListenerCount() > 0) OnDragEvent.Invoke(p - vTouchLastPos, p);
            } else if (free && OnTapEvent.ListenerCount() > 0) {
                OnTapEvent.Invoke(p);
            }
            break;
        }
        case engine::TouchPhase::Canceled:
            bIsDragging = false;
            if (OnCanceledTapEvent.ListenerCount() > 0 && IsFreeForTouch(p)) OnCanceledTapEvent.Invoke();
            break;
    }
}

void TouchScreen::UpdateMouse() {
    const Vector3 q(engine::Input::MousePosition(), 0);
    if (engine::Input::GetMouseButtonDown(0)) {
        vTouchStart = vTouchLastPos = q;
        bIsDragging = false;
        if (OnTouchDownEvent.ListenerCount() > 0 && IsFreeForMouse(q)) OnTouchDownEvent.Invoke(q);
    } else if (engine::Input::GetMouseButton(0)) {
        // Unlike the touch path, the last position stays at the press until the drag begins, so
        // the first delta covers the whole way from there: moves to 6 and then 12 pixels give 12.
        if (!bIsDragging && MovedBeyondTolerance(q)) bIsDragging = true;
        if (bIsDragging) {
            if (OnDragEvent.ListenerCount() > 0) OnDragEvent.Invoke(q - vTouchLastPos, q);
            vTouchLastPos = q;
        }
    }
    // Not an else branch, so a button pressed and released within one frame still gets both its
    // press and its release.
    if (engine::Input::GetMouseButtonUp(0)) {
        const bool anyListener = OnTouchUpEvent.ListenerCount() > 0 || OnDragEvent.ListenerCount() > 0 ||
                                 OnTapEvent.ListenerCount() > 0;
        const bool free = anyListener && IsFreeForMouse(q);
        // Over a control the closing drag step is dropped along with release and tap; the drag
        // flag is cleared below either way.
        if (free) {
            if (OnTouchUpEvent.ListenerCount() > 0) OnTouchUpEvent.Invoke(q);
            if (bIsDragging) {
                if (OnDragEvent.ListenerCount() > 0) OnDragEvent.Invoke(q - vTouchLastPos, q);
            } else if (OnTapEvent.ListenerCount() > 0) {
                OnTapEvent.Invoke(q);
            }
        }
        bIsDragging = false;
    }
}

}  // namespace game
