#pragma once
// One house-ad window (banner strip or full screen), placed in the scene under the house-ad view.
// It promotes one back-fill application, chosen from the configuration at its first Init and
// kept for its life: pictures, store link and name all come from
// "AppConfig/BackFill/" + identifier. Close, Skip and OnLinkClick are bound to its controls.
#include <optional>
#include <string>
#include <vector>

#include "ads/contracts/AdCallbacks.h"
#include "ads/contracts/AdsType.h"
#include "ads/house/GraphicsImageType.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "shell/config/AppConfig.h"
#include "shell/config/IAppConfigProvider.h"

namespace ads {

class CrossPromoAdsWindow : public engine::Component {
    ENGINE_CLASS(CrossPromoAdsWindow, engine::Component)
public:
    static constexpr int BANNER_W = 1024;  // pixels of a banner picture
    static constexpr int BANNER_H = 150;

    shell::IAppConfigProvider* appConfigProvider = nullptr;  // injected

    ads::AdsType AdsType() const { return _adsType; }
    const std::string& LinkUri() const { return _linkUri; }
    // The promoted application; nothing before the first Init.
    const std::optional<shell::AppConfig>& BackFillConfig() const { return _backFillCfg; }

    // Loads the back-fill application on first use, keeps the callbacks, sets the link and loads
    // the pictures still missing. Throws std::runtime_error when the store has no back-fill
    // application or its configuration resource is missing or broken.
    void Init(CloseCallback onLinkClick, RewardCloseCallback onClose);
    void SetBtnColor(engine::Color color);
    void Show();
    void Close();  // reports true
    void Skip();   // reports false
    void OnLinkClick();

protected:
    static void Reflect(engine::ClassBuilder<CrossPromoAdsWindow>& b);
    void EnsureBackFillLoaded();
    void LoadPictures();

    std::vector<GraphicsImageType> _graphicsImageTypes;
    ads::AdsType _adsType = ads::AdsType::Unknown;
    engine::Handle<engine::Button> _linkButton;
    CloseCallback _onLinkClick;
    RewardCloseCallback _onClose;
    std::string _linkUri;
    // The three refer to the same application (pictures, link, name).
    std::optional<shell::AppConfig> crossPromoAppConfig;
    std::optional<shell::AppConfig> _backFillCfg;
};

}  // namespace ads
