#pragma once
// The house-ad view: draws the program's own ads through the windows placed under it. The house
// adapters (BackFillImplementation, CrossPromoImplementation) forward their shows to it.
//
// It lives in the ads service's template, "Templates/Ads/AdsService" (assets/Resources/Templates/
// Ads/AdsService.json): the AdsService component on the root, this view on the child "CrossPromo"
// with one window per format (a Reward, an Interstitial, a RewardedInterstitial window and the
// banner strips "Banner_Top" and "Banner_Bottom"). tools/content/build_house_ads.py writes it
// (add the ads service's component to its root there); the service finds the view with
// GetComponentInChildren<CrossPromoAdsView>(true).
//
// While a full-screen window is up the view holds a Banner pause on the ads service in its own
// name. One caller callback per format is kept: a second show before the first closes replaces it.
#include <functional>
#include <vector>

#include "ads/contracts/AdCallbacks.h"
#include "ads/contracts/AdsType.h"
#include "ads/contracts/IAdsService.h"
#include "ads/house/CrossPromoAdsWindow.h"
#include "ads/house/CrossPromoBtnColor.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiImage.h"

namespace ads {

class CrossPromoAdsView : public engine::Component {
    ENGINE_CLASS(CrossPromoAdsView, engine::Component)
public:
    IAdsService* _adsService = nullptr;  // injected

    // The colour of the target store. Throws std::runtime_error when the list has none.
    engine::Color BtnColor() const;
    void Init();
    // Each picks one window of the format at random, shows it and reports its close. Throws
    // std::runtime_error when the scene holds no window of the format.
    void ShowReward(RewardCloseCallback cb);
    void ShowRewardedInterstitial(RewardCloseCallback cb);
    void ShowInterstitial(CloseCallback cb);
    void ShowAppOpen(CloseCallback cb);  // nothing: house ads have no app-open window
    // The banner windows whose object's name ends with "_Top".
    void ShowBanner();
    void HideBanner();
    // Pixels: screen width and the banner strip's height; zero when no banner window is active.
    engine::Vector2 GetBannerSize() const;
    bool IsWindowActive(AdsType t) const;
    void EnableDummy();
    void DisableDummy();

    // Replaces the random choice among windows of one format (tests): given the number of
    // candidates, returns the index to show.
    void SetWindowPicker(std::function<std::size_t(std::size_t count)> picker);

private:
    static void Reflect(engine::ClassBuilder<CrossPromoAdsView>& b);
    CrossPromoAdsWindow& PickWindow(AdsType t);
    std::vector<CrossPromoAdsWindow*> WindowsOf(AdsType t) const;
    void OnRewardClose(bool earned);
    void OnRewardInterClose(bool earned);
    void OnInterstitialClose();
    engine::Routine FadeDummyIn();

    std::vector<CrossPromoBtnColor> _colors;
    std::vector<engine::Handle<CrossPromoAdsWindow>> _adsWindows;
    engine::Handle<engine::UiImage> _dummyBg;
    engine::Handle<engine::SceneObject> _dummyCanvas;
    RewardCloseCallback _rewardCloseCallback;
    RewardCloseCallback _rewardInterCloseCallback;
    CloseCallback _interstitialCloseCallback;
    std::function<std::size_t(std::size_t)> _windowPicker;
};

}  // namespace ads
