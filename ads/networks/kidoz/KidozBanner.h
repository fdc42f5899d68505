#pragma once
// The Kidoz banner: loaded hidden at the build's banner position, shown and hidden on request,
// reloaded only after a load error. Its size is worked out from the screen, as the plugin does
// not report it.
#include "ads/contracts/BannerPos.h"
#include "ads/networks/NetworkAdScript.h"
#include "engine/math/Vector2.h"
#include "sdk/kidoz/Kidoz.h"
#include "shell/config/MobileStoreConfig.h"

namespace ads {

class KidozBanner final : public NetworkAdScript {
public:
    KidozBanner() : NetworkAdScript(AdsType::Banner) {}

    void Init(engine::Handle<engine::Component> routinePlayer, shell::IMainThreadExecutor* mainThreadExecutor,
              const shell::AppConfig& appConfig) override;
    bool IsReadyToShow() const override { return _isLoaded; }
    bool IsExecutingNow() const override { return _isShowingNominaly; }
    void Dispose() override { DetachAll(); }
    void LoadAd() override;
    void Show();
    void Hide();
    // (0, 0) while not shown.
    engine::Vector2 GetBannerSize() const;

    // The screen's diagonal from its pixel size and density.
    static float DeviceDiagonalSizeInInches();
    // A strip across the screen's width, 50 dp high on phones and 90 dp on screens over 6.5 inches
    // (the size the Kidoz and OryxAds banners take), in pixels.
    static engine::Vector2 StripBannerSize(float deviceDiagonalInInches);
    // Throws std::invalid_argument for a position the plugin has no code for.
    static sdk::kidoz::Kidoz::BANNER_POSITION ConvertBannerPos_Tovel2Kidoz(BannerPos bannerPos);

private:
    void OnLoaded();
    void OnLoadFailed(const std::string& text);
    void OnClose();
    void OnShowFail(const std::string& text);
    void OnNoOffers(const std::string& text);

    sdk::kidoz::Kidoz::BANNER_POSITION _bannerPosition = sdk::kidoz::Kidoz::TOP_CENTER;
    bool _isShowingNominaly = false;
    bool _isLoaded = false;
    float _deviceDiagonalInInches = 0;
};

}  // namespace ads
