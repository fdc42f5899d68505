#pragma once
// The portal's banner: the page shows it beside the game (ShowBanner), outside the game's canvas,
// so it takes no room on screen and has no size here. The page offers no command to hide it;
// a hide only ends the nominal showing, and the next show asks the page again.
#include "ads/networks/NetworkAdScript.h"
#include "engine/math/Vector2.h"

namespace shell {
class IExternalCmdsService;
}

namespace ads {

class PortalBanner final : public NetworkAdScript {
public:
    PortalBanner() : NetworkAdScript(AdsType::Banner) {}

    void SetChannel(shell::IExternalCmdsService* channel) { _channel = channel; }
    void Init(engine::Handle<engine::Component> routinePlayer, shell::IMainThreadExecutor* mainThreadExecutor,
              const shell::AppConfig& appConfig) override;
    bool IsReadyToShow() const override { return _isLoaded; }
    bool IsExecutingNow() const override { return _isShowingNominaly; }
    void Dispose() override {}
    void LoadAd() override { _isLoaded = true; }
    void Show();
    void Hide();
    engine::Vector2 GetBannerSize() const { return {}; }

private:
    shell::IExternalCmdsService* _channel = nullptr;
    bool _isLoaded = false;
    bool _isShowingNominaly = false;
};

}  // namespace ads
