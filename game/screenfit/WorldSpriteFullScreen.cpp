/*
 * Scales its object uniformly so that the sprite is as wide as the camera's view. Update works
 * from the configured sprite and camera sizes and the current screen ratio, and sets the scale
 * again every frame, so a changed screen needs no separate notice.
 */
#include "game/screenfit/WorldSpriteFullScreen.h"

#include <cmath>

#include "engine/core/LogText.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

namespace game {

void WorldSpriteFullScreen::Reflect(engine::ClassBuilder<WorldSpriteFullScreen>& b) {
    constexpr auto runTime = engine::Private | engine::NonSerialized | engine::HideInInspector;
    b.Field("_spriteSize", &WorldSpriteFullScreen::_spriteSize, engine::Private)
        .Field("_cameraSize", &WorldSpriteFullScreen::_cameraSize, engine::Private)
        .Field("_pixelsPerUnit", &WorldSpriteFullScreen::_pixelsPerUnit, engine::Private)
        .Field("_scale", &WorldSpriteFullScreen::_scale, engine::Private)
        .Field("_screenRatio", &WorldSpriteFullScreen::_screenRatio, runTime);
}

void WorldSpriteFullScreen::Awake() {
    _transform = &GetTransform();
}

void WorldSpriteFullScreen::Update() {
    _screenRatio = static_cast<float>(engine::Platform::ScreenWidth()) /
                   static_cast<float>(engine::Platform::ScreenHeight());
    float spriteWorldWidth = _spriteSize.x / _pixelsPerUnit;
    // The view is _cameraSize * 2 high. With 6.5, ratio 0.5 and a sprite 1000 pixels wide at 100
    // per unit: 0.5 * 13 / 10 = 0.65.
    float s = _screenRatio * (_cameraSize * 2) / spriteWorldWidth;
    // With the other value positive, a zero width gives infinity and zero pixels per unit gives 0,
    // so both tests are needed; the previous scale then stays.
    if (!std::isfinite(s) || s <= 0) {
        // A zero width or zero pixels per unit would blow the background up to infinity.
        if (!_reportedBadSize)
            engine::Log::Error("WorldSpriteFullScreen on " + engine::LogText::Quote(GetSceneObject()->Name()) +
                               ": _spriteSize.x and _pixelsPerUnit must be above 0");
        _reportedBadSize = true;
        return;
    }
    _transform->SetLocalScale({s, s, _scale.z});
}

}  // namespace game
