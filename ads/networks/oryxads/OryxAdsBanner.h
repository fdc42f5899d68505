#pragma once
// The OryxAds banner: set at the build's banner position, loaded once, shown and hidden on
// request; a failed load is only logged.
#include "ads/contracts/BannerPos.h"
#include "ads/networks/NetworkAdScript.h"
#include "engine/math/Vector2.h"
#include "sdk/oryxads/OryxAdsTypes.h"
#include "shell/config/MobileStoreConfig.h"

namespace ads {

class OryxAdsBanner final : public NetworkAdScript {
public:
    OryxAdsBanner() : NetworkAdScript(AdsType::Banner) {}

    void Init(engine::Handle<engine::Component> routinePlayer, shell::IMainThreadExecutor* mainThreadExecutor,
              const shell::AppConfig& appConfig) override;
    bool IsReadyToShow() const override { return _isLoaded; }
    bool IsExecutingNow() const override { return _isShowingNominaly; }
    void Dispose() override {}
    void LoadAd() override;
    void Show();
    void Hide();
    // (0, 0) while not shown; else the strip the Kidoz banner takes.
    engine::Vector2 GetBannerSize() const;
    // Throws std::invalid_argument for a position the SDK has no code for.
    static sdk::oryxads::BannerPosition ConvertBannerPos_Tovel2OryxAds(BannerPos bannerPos);

private:
    sdk::oryxads::BannerPosition _bannerPosition = sdk::oryxads::BannerPosition::TOP_CENTER;
    bool _isShowingReal = false;
    bool _isShowingNominaly = false;
    bool _isLoaded = false;
    float _deviceDiagonalInInches = 0;
};

}  // namespace ads
