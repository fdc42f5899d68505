/*
 * Moves a camera to a wanted position and orthographic size, at once or over time. FrameGroup
 * picks the framing and hands it to GlideTo, which stops a running glide and then either calls
 * Place or starts GlideRoutine on the host. The stored glide target is read only while a glide is
 * running.
 */
#include "game/screen/CameraFraming.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/wardrobe/EquippableItemGroup.h"

namespace game {

using engine::Vector3;

void CameraFraming::FrameGroup(const engine::Handle<engine::Camera>& camera, const EquippableItemGroup* group,
                               Vector3 defaultPos, float defaultSize, float durationSec) {
    const engine::Camera* marker =
        group ? group->GetSceneObject()->GetComponentInChildren<engine::Camera>(true) : nullptr;
    if (!marker)
        GlideTo(camera, defaultPos, defaultSize, durationSec);
    else
        GlideTo(camera, marker->GetTransform().Position(), marker->orthographicSize, durationSec);
}

void CameraFraming::GlideTo(const engine::Handle<engine::Camera>& camera, Vector3 reqPos, float reqSize,
                            float durationSec) {
    engine::Camera* cam = camera.Get();
    if (!cam) return;
    // Where the camera is heading counts, not where it happens to be: a group that is framed
    // while a glide to another group runs must still take the camera back.
    const bool gliding = _glide && _host.IsRoutineRunning(_glide);
    const Vector3 heading = gliding ? _glideTarget : cam->GetTransform().Position();
    const float headingSize = gliding ? _glideTargetSize : cam->orthographicSize;
    const Vector3 d = heading - reqPos;
    // The limit applies to the squared distance, so positions less than 0.00001 units apart count
    // as equal, while the size must match exactly.
    if (Vector3::Dot(d, d) < 1e-10f && headingSize == reqSize) return;
    // A new glide takes over from a running one, so the camera ends on the last request.
    if (gliding) _host.StopRoutine(_glide);
    _glide = {};
    if (durationSec == 0) {
        Place(cam, reqPos, reqSize);
        return;
    }
    _glideTarget = reqPos;
    _glideTargetSize = reqSize;
    _glide = _host.StartRoutine(GlideRoutine(camera, reqPos, reqSize, durationSec));
}

void CameraFraming::Place(engine::Camera* cam, Vector3 reqPos, float reqSize) {
    if (!cam) return;
    cam->GetTransform().SetPosition(reqPos);
    cam->orthographicSize = reqSize;
}

engine::Routine CameraFraming::GlideRoutine(engine::Handle<engine::Camera> camera, Vector3 reqPos, float reqSize,
                                            double durationSec) {
    const double duration = durationSec;
    const double start = engine::Time::GameTime();
    const double end = start + duration;
    engine::Camera* cam = camera.Get();
    if (!cam) co_return;
    // Each step is computed from these start values and not from the camera's present position,
    // which keeps the movement linear whatever the frame rate.
    const Vector3 p0 = cam->GetTransform().Position();
    const float s0 = cam->orthographicSize;
    while (true) {
        // The camera is looked up again after each wait, because it may be gone by the next frame;
        // the routine then just ends.
        cam = camera.Get();
        if (!cam) co_return;
        const double now = engine::Time::GameTime();
        // Testing this before the division means a duration of 0 or less lands on the target at
        // once and never divides by zero. It also makes the last step exact.
        if (now >= end || duration <= 0) {
            Place(cam, reqPos, reqSize);
            co_return;
        }
        const float t = static_cast<float>(std::clamp((now - start) / duration, 0.0, 1.0));
        // Half a second into a 2-second glide t is 0.25, so a size going from 5 to 3 stands at
        // 4.5.
        Place(cam, p0 + (reqPos - p0) * t, s0 + (reqSize - s0) * t);
        co_await engine::WaitForNextFrame();
    }
}

}  // namespace game
