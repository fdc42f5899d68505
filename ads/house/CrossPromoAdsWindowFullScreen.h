#pragma once
// A full-screen house ad: when it becomes active the background fades in, the application's
// name is set in the device language and a progress bar runs in real time; when the bar is full
// the close button pops in. Closing reports the reward as earned, skipping as not.
#include "ads/house/CrossPromoAdsWindow.h"
#include "ads/house/CrossPromoLocalizator.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace ads {

class CrossPromoAdsWindowFullScreen : public CrossPromoAdsWindow {
    ENGINE_CLASS(CrossPromoAdsWindowFullScreen, CrossPromoAdsWindow)
public:
    static constexpr double REWARD_TIME = 10.0;           // seconds of real time
    static constexpr double CHILDRENS_REWARD_TIME = 5.0;  // with BackFill_skippableReward
    static constexpr double INTERSTITIAL_TIME = 3.0;
    static constexpr const char* CANT_LOCALIZE_APP_NAME = "Can't localize AppName";

    // How long the bar runs for this window in the target store. Throws std::runtime_error when
    // the store has no MobileStoreConfig.
    double ProgressDuration() const;

    void OnEnable() override;

private:
    static void Reflect(engine::ClassBuilder<CrossPromoAdsWindowFullScreen>& b);
    engine::Routine FadeInBackground();
    engine::Routine RunProgressBar(double duration);
    void SetAppName();

    engine::Handle<engine::UiImage> _progressBar;
    engine::Handle<engine::Button> _closeButton;
    engine::Handle<engine::Text> _appNameText;
    engine::Handle<engine::UiImage> _bgImage;
    CrossPromoLocalizator _localizator;
};

}  // namespace ads
