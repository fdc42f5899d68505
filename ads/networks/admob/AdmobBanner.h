#pragma once
// The AdMob banner: an anchored adaptive banner at the service's banner position, loaded
// hidden and shown on request. A failed load destroys the view and retries after a delay.
#include <functional>
#include <memory>
#include <string>

#include "ads/contracts/AdServiceConfig.h"
#include "ads/contracts/BannerPos.h"
#include "ads/networks/NetworkAdScript.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "sdk/gma/BannerView.h"
#include "shell/config/MobileStoreConfig.h"

namespace ads {

class AdmobBanner final : public NetworkAdScript {
public:
    // Pixels added to the SDK's banner height in GetBannerSize.
    static constexpr float EXTRA_HEIGHT_PIXELS = 25;

    AdmobBanner() : NetworkAdScript(AdsType::Banner) {}

    void Init(engine::Handle<engine::Component> player, shell::IMainThreadExecutor* executor,
              const shell::AppConfig& appConfig) override;
    bool IsReadyToShow() const override { return _isLoaded; }
    bool IsExecutingNow() const override { return _isShowingNominaly; }
    void Dispose() override;

    void Show();
    void Hide();
    // Width and height in pixels while shown; zero otherwise.
    engine::Vector2 GetBannerSize() const;
    void DestroyAd() override;

    // Throws for a position the SDK has no code for.
    static sdk::gma::AdPosition ConvertBannerPos_Tovel2Admob(BannerPos bannerPos);

private:
    void LoadAd() override;
    void OnLoaded();
    void OnLoadFailed(const std::string& message);
    void OnAdFullScreenContentOpened();
    void OnAdFullScreenContentClosed();
    void OnAdPaid();

    std::shared_ptr<sdk::gma::BannerView> _bannerView;
    bool _isShowingNominaly = false;
    bool _isLoaded = false;
    int _loadedId = 0;
    int _loadFailedId = 0;
};

}  // namespace ads
