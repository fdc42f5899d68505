#pragma once
// The dress-up screen's camera: frames the selected group (its framing marker, or the default
// framing) and glides there linearly in game time. Routines run on the host component.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene2d/Camera.h"

namespace game {

class EquippableItemGroup;

class CameraFraming {
public:
    explicit CameraFraming(engine::Component& host) : _host(host) {}
    CameraFraming(const CameraFraming&) = delete;
    CameraFraming& operator=(const CameraFraming&) = delete;

    // The group's framing marker (a camera on its object or below); the default framing without one.
    void FrameGroup(const engine::Handle<engine::Camera>& camera, const EquippableItemGroup* group,
                    engine::Vector3 defaultPos, float defaultSize, float durationSec);
    // Nothing when the camera is already heading there; a jump when `durationSec` is 0.
    void GlideTo(const engine::Handle<engine::Camera>& camera, engine::Vector3 reqPos, float reqSize,
                 float durationSec);
    static void Place(engine::Camera* camera, engine::Vector3 reqPos, float reqSize);
    static engine::Routine GlideRoutine(engine::Handle<engine::Camera> camera, engine::Vector3 reqPos, float reqSize,
                                        double durationSec);

private:
    engine::Component& _host;
    engine::RoutineHandle _glide;  // the one glide running, if any
    engine::Vector3 _glideTarget;
    float _glideTargetSize = 0;
};

}  // namespace game
