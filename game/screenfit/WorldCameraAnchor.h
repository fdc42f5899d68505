#pragma once
// Pins a world object to an edge or corner of an orthographic camera's view, following changes of
// the screen's aspect ratio. The object's parent is expected to sit at the camera's centre.
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene2d/Camera.h"
#include "game/screenfit/AnchorId.h"

namespace game {

class WorldCameraAnchor : public engine::Component {
    ENGINE_CLASS(WorldCameraAnchor, engine::Component)
public:
    void Awake() override;
    void Update() override;

private:
    static void Reflect(engine::ClassBuilder<WorldCameraAnchor>& b);
    void Rebuild();

    AnchorId _anchorId = AnchorId::TopLeft;
    engine::Handle<engine::Camera> _camera;
    engine::Transform* _transform = nullptr;  // own transform, lives as long as this component
    engine::Vector3 _newPosition;
    float _screenRatio = 1;          // width / height
    float _lastScreenRatio = 15478;  // no screen has it, so the first frame always rebuilds
    AnchorId _lastAnchorId = AnchorId::TopLeft;
    bool _reportedNoCamera = false;
};

}  // namespace game
