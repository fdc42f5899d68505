/*
 * Places its object at one of nine points of an orthographic camera's view, chosen by _anchorId.
 * Update measures the camera's aspect ratio and calls Rebuild only when the ratio or the anchor
 * differs from the previous frame. Rebuild turns the anchor into a local position, using the ratio
 * Update has just stored.
 */
#include "game/screenfit/WorldCameraAnchor.h"

#include <cmath>

#include "engine/core/LogText.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace game {

void WorldCameraAnchor::Reflect(engine::ClassBuilder<WorldCameraAnchor>& b) {
    constexpr auto runTime = engine::Private | engine::NonSerialized | engine::HideInInspector;
    b.Field("_anchorId", &WorldCameraAnchor::_anchorId, engine::Private | engine::CanBeZero)
        .Field("_camera", &WorldCameraAnchor::_camera, engine::Private)
        .Field("_newPosition", &WorldCameraAnchor::_newPosition, runTime)
        .Field("_screenRatio", &WorldCameraAnchor::_screenRatio, runTime)
        .Field("_lastScreenRatio", &WorldCameraAnchor::_lastScreenRatio, runTime)
        .Field("_lastAnchorId", &WorldCameraAnchor::_lastAnchorId, runTime);
}

void WorldCameraAnchor::Awake() {
    _transform = &GetTransform();
}

void WorldCameraAnchor::Update() {
    engine::Camera* camera = _camera.Get();
    if (!camera) {
        // The flag limits the error to one line per component instead of one per frame.
        if (!_reportedNoCamera)
            engine::Log::Error("WorldCameraAnchor on " + engine::LogText::Quote(GetSceneObject()->Name()) + ": _camera is not set");
        _reportedNoCamera = true;
        return;
    }
    _screenRatio = static_cast<float>(camera->PixelWidth()) / static_cast<float>(camera->PixelHeight());
    // Must follow the assignment of _screenRatio, which Rebuild reads. Ratio changes up to 0.001
    // are ignored.
    if (std::fabs(_screenRatio - _lastScreenRatio) > 0.001f || _anchorId != _lastAnchorId) Rebuild();
    _lastScreenRatio = _screenRatio;
    _lastAnchorId = _anchorId;
}

void WorldCameraAnchor::Rebuild() {
    const float size = _camera->orthographicSize;
    // Relies on AnchorId being numbered row by row: id 5 is row 1, column 2, so size 5 and ratio
    // 0.5 give x 2.5, y 0.
    const int id = static_cast<int>(_anchorId);
    const int row = id / 3;     // 0 top, 1 middle, 2 bottom
    const int column = id % 3;  // 0 left, 1 centre, 2 right
    _newPosition.y = row == 0 ? size : row == 1 ? 0 : -size;
    _newPosition.x = column == 0 ? -size * _screenRatio : column == 1 ? 0 : size * _screenRatio;
    _newPosition.z = _transform->Position().z;
    _transform->SetLocalPosition(_newPosition);
}

}  // namespace game
