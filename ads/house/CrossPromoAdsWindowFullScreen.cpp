/*
 * Plays the opening of a full-screen house ad each time the window is enabled: background fade,
 * application name, then a timed bar that ends by revealing the close button. The bar's length
 * depends on the ad type and, for rewarded types, on the target store's configuration. The
 * animations are coroutines that capture handles instead of raw pointers, so each step looks its
 * widget up again and skips it when it is gone.
 */
#include "ads/house/CrossPromoAdsWindowFullScreen.h"

#include <exception>
#include <stdexcept>

#include "engine/core/LogText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "shell/config/TargetStore.h"
#include "shell/runtime/Animate.h"
#include "shell/runtime/Easing.h"

namespace ads {

void CrossPromoAdsWindowFullScreen::Reflect(engine::ClassBuilder<CrossPromoAdsWindowFullScreen>& b) {
    b.Field("_progressBar", &CrossPromoAdsWindowFullScreen::_progressBar, engine::Private)
        .Field("_closeButton", &CrossPromoAdsWindowFullScreen::_closeButton, engine::Private)
        .Field("_appNameText", &CrossPromoAdsWindowFullScreen::_appNameText, engine::Private)
        .Field("_bgImage", &CrossPromoAdsWindowFullScreen::_bgImage, engine::Private);
}

double CrossPromoAdsWindowFullScreen::ProgressDuration() const {
    // Types that give no reward take 3 seconds without touching the configuration, so they cannot
    // fail here. Rewarded types take 5 seconds when the store's BackFill_skippableReward is set,
    // otherwise 10.
    if (_adsType != ads::AdsType::Reward && _adsType != ads::AdsType::RewardedInterstitial) return INTERSTITIAL_TIME;
    if (!appConfigProvider) throw std::runtime_error("CrossPromoAdsWindowFullScreen: no configuration provider injected");
    const auto& stores = appConfigProvider->AppConfig().MobileStoreConfigs;
    auto store = stores.find(shell::TargetStore::StoreId());
    if (store == stores.end())
        throw std::runtime_error("CrossPromoAdsWindowFullScreen: no MobileStoreConfig for " +
                                 std::string(shell::StoreIdName(shell::TargetStore::StoreId())));
    return store->second.BackFill_skippableReward ? CHILDRENS_REWARD_TIME : REWARD_TIME;
}

void CrossPromoAdsWindowFullScreen::OnEnable() {
    // Started outside the try block, so the background appears even when the configuration cannot
    // be loaded.
    StartRoutine(FadeInBackground());
    try {
        // Must precede SetAppName, which dereferences _backFillCfg unchecked. If ProgressDuration
        // throws, the name is already set but no bar starts, and the close button keeps the scale
        // it had.
        EnsureBackFillLoaded();
        SetAppName();
        StartRoutine(RunProgressBar(ProgressDuration()));
    } catch (const std::exception& e) {
        // Designer or configuration data; the show goes on without the name or the bar.
        engine::Log::Error(std::string(e.what()) + " (" + engine::LogText::Quote(GetSceneObject()->Name()) + ")");
    }
}

engine::Routine CrossPromoAdsWindowFullScreen::FadeInBackground() {
    engine::Handle<engine::UiImage> bg = _bgImage;
    if (engine::UiImage* image = bg.Get()) image->color = engine::Color(1, 1, 1, 0);
    auto fade = shell::Animate::DoRealTime(0.2f, [bg](float, float progress) {
        // The background stops short of opaque: progress 0.5 gives alpha 0.46, progress 1 gives
        // 0.92.
        if (engine::UiImage* image = bg.Get()) image->color.a = 0.92f * progress;
    });
    co_await fade;
}

void CrossPromoAdsWindowFullScreen::SetAppName() {
    engine::Log::Info("CrossPomo - appname lang: '" + engine::LogText::Quote(_localizator.CurrentLangCode().value_or("")) + "'");
    std::vector<const CrossPromoLocalizator::Dictionary*> dicts;
    const auto& stores = _backFillCfg->LocalizedAppNameStores;
    // The store's own names go ahead of the general ones; a store without an entry leaves just the
    // general dictionary. The pointers refer into _backFillCfg and are used only within this call.
    if (auto it = stores.find(shell::TargetStore::StoreId()); it != stores.end()) dicts.push_back(&it->second);
    dicts.push_back(&_backFillCfg->LocalizedAppName);
    std::string name;
    if (!_localizator.Localize(dicts, name)) name = CANT_LOCALIZE_APP_NAME;
    if (engine::Text* text = _appNameText.Get()) text->SetText(name);
}

engine::Routine CrossPromoAdsWindowFullScreen::RunProgressBar(double duration) {
    engine::Handle<engine::UiImage> bar = _progressBar;
    engine::Handle<engine::Button> close = _closeButton;
    auto setCloseScale = [close](float scale) {
        if (engine::Button* button = close.Get()) button->GetTransform().SetLocalScale({scale, scale, scale});
    };
    // Scale 0 hides the button until the bar has filled; it is restored only after the co_await
    // below.
    setCloseScale(0);
    if (engine::UiImage* image = bar.Get()) {
        image->color.a = 0.5f;
        image->SetFillAmount(0);
    }
    auto fill = shell::Animate::DoRealTime(static_cast<float>(duration), [bar](float, float progress) {
        if (engine::UiImage* image = bar.Get()) image->SetFillAmount(progress);
    });
    co_await fill;
    // Neither of these two routines is awaited, so the bar's one-second fade and the button's
    // half-second pop run side by side.
    StartRoutine(shell::Animate::DoRealTime(1.0f, [bar](float, float progress) {
        if (engine::UiImage* image = bar.Get()) image->color.a = progress;
    }));
    StartRoutine(shell::Animate::DoRealTime(0.5f, [setCloseScale](float, float progress) {
        // Back easing overshoots full size before it settles at 1, which gives the pop.
        setCloseScale(shell::Easing::Back::Out(progress));
    }));
}

}  // namespace ads
