#pragma once
// Scales a background sprite so that it spans the camera view's width on any screen.
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace game {

class WorldSpriteFullScreen : public engine::Component {
    ENGINE_CLASS(WorldSpriteFullScreen, engine::Component)
public:
    void Awake() override;
    void Update() override;

private:
    static void Reflect(engine::ClassBuilder<WorldSpriteFullScreen>& b);

    engine::Vector2 _spriteSize;  // the sprite's size, pixels
    float _cameraSize = 6.5f;     // the camera's orthographic size, world units
    float _pixelsPerUnit = 100;   // the sprite's pixels per world unit
    float _screenRatio = 1;       // width / height
    engine::Transform* _transform = nullptr;
    engine::Vector3 _scale{1, 1, 1};  // z is kept; x and y are computed
    bool _reportedBadSize = false;
};

}  // namespace game
