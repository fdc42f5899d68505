#pragma once
// Moves a house-ad banner strip inside the screen's safe area once, when it starts: a Bottom
// strip up by the bottom inset, a Top strip down by the top inset.
#include "ads/contracts/Align.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "shell/runtime/CanvasInfo.h"

namespace ads {

class CrossPromoAdsBannerCorrectToSaveArea : public engine::Component {
    ENGINE_CLASS(CrossPromoAdsBannerCorrectToSaveArea, engine::Component)
public:
    Align align = Align::Top;

    // Throws std::runtime_error "Can't process value of allign '<name>'!" for an align other
    // than Top and Bottom.
    void Start() override;

private:
    static void Reflect(engine::ClassBuilder<CrossPromoAdsBannerCorrectToSaveArea>& b);

    shell::CanvasInfo _canvasInfo;
    engine::Handle<engine::RectTransform> _rt;
};

}  // namespace ads
