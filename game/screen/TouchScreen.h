#pragma once
// The touch source of the dress-up screen: turns the first touch (or, without touches, the
// primary mouse button) into press, drag, release, tap and cancel events. Presses that land on
// interface controls raise no press, release, tap or cancel events.
//
// Positions are screen pixels, origin bottom-left, z = 0. Interface hit tests run only on press,
// release and cancel, and only when some handler listens.
#include "engine/core/ClassBuilder.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "game/checked/CheckedBehaviour.h"
#include "shell/runtime/Event.h"

namespace game {

class TouchScreen : public CheckedBehaviour {
    ENGINE_CLASS(TouchScreen, CheckedBehaviour)
public:
    engine::Vector3 vTouchStart;    // where the current press began
    engine::Vector3 vTouchLastPos;  // position of the last drag step
    // Movement beyond which a press becomes a drag: canvas units as designed, screen pixels once
    // awake (multiplied by the root canvas's scale factor).
    float tapTolerancePixels = 10;
    bool bIsDragging = false;
    engine::Handle<engine::Canvas> rootUICanvas;  // its controls swallow touches

    shell::Event<engine::Vector3> OnTouchDownEvent;
    shell::Event<engine::Vector3, engine::Vector3> OnDragEvent;  // delta since the last step, position
    shell::Event<engine::Vector3> OnTouchUpEvent;
    shell::Event<engine::Vector3> OnTapEvent;
    shell::Event<> OnCanceledTapEvent;

    void Update() override;

    // Nearest integer, halves to the even neighbour (2.5 → 2, 3.5 → 4).
    static int RoundHalfToEven(float value);

protected:
    void OnAwake() override;

private:
    static void Reflect(engine::ClassBuilder<TouchScreen>& b);
    void UpdateTouch();
    void UpdateMouse();
    bool MovedBeyondTolerance(engine::Vector3 p) const;
    // No control of rootUICanvas lies under a touch at `p`.
    bool IsFreeForTouch(engine::Vector3 p) const;
    // No control of any event system lies under the mouse at `q`.
    static bool IsFreeForMouse(engine::Vector3 q);
};

}  // namespace game
