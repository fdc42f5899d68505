#pragma once
// Keeps an interface element clear of the top banner and the screen's safe-area insets: moves it
// down (Top) or up (Bottom), or insets its edges (Full, FullScreen). Refreshed when it wakes, when
// it is enabled, whenever the ads service reports a banner change, and after the screen, the
// canvas scaling or the banner's size changed (a resized window, a layout switched by aspect).
#include "ads/contracts/Align.h"
#include "ads/contracts/IAdsService.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "game/screenfit/CanvasInfo.h"

namespace game {

class UiSaveAreaAnchor : public engine::Component {
    ENGINE_CLASS(UiSaveAreaAnchor, engine::Component)
public:
    // Injected by the container before the scene wakes.
    void Construct(ads::IAdsService* adsService);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    static void Reflect(engine::ClassBuilder<UiSaveAreaAnchor>& b);
    void UpdateAnchor();
    void Subscribe();
    void Unsubscribe();

    ads::Align _align = ads::Align::Top;
    bool needToSaveY = true;  // keep the designed vertical position as the base of Top and Bottom
    CanvasInfo _canvasInfo;
    ads::IAdsService* _adsService = nullptr;  // owned by the container, which outlives the scene
    engine::Handle<engine::RectTransform> _rt;
    float y = 0;  // canvas units: the designed anchored y when needToSaveY, else 0
    shell::ListenerId _bannerListener = 0;
    bool _woken = false;
    // At the last update: the screen (pixels), canvas units per pixel and the banner height (pixels).
    engine::Vector2 _updatedForScreen;
    float _updatedForScale = 0;
    float _updatedForBanner = 0;
};

}  // namespace game
