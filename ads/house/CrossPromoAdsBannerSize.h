#pragma once
// Tells the pixel height of a house-ad banner strip from its height in canvas units.
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "shell/runtime/CanvasInfo.h"

namespace ads {

class CrossPromoAdsBannerSize : public engine::Component {
    ENGINE_CLASS(CrossPromoAdsBannerSize, engine::Component)
public:
    // (0, height in pixels); the canvas measure is prepared on first use.
    engine::Vector2 GetBannerSize();

private:
    static void Reflect(engine::ClassBuilder<CrossPromoAdsBannerSize>& b);

    float _bannerHeight = 0;  // canvas units
    shell::CanvasInfo _canvasInfo;
};

}  // namespace ads
