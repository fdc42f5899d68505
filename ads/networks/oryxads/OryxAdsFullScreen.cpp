#include "ads/networks/oryxads/OryxAdsFullScreen.h"

#include "ads/contracts/internal/EnumText.h"
#include "engine/core/LogText.h"
#include "sdk/oryxads/OryxAds.h"
#include "shell/config/TargetStore.h"

namespace ads {

// One show's listener. Any thread: it only hands the report, tagged with its show, to the main
// thread, where it is dropped once the script is gone.
class OryxAdsFullScreen::ShowListener final : public sdk::oryxads::IShowListener {
public:
    ShowListener(OryxAdsFullScreen& script, AnswerOnce show) : _script(&script), _post(script.Poster()), _show(std::move(show)) {}

    void OnShowStart(const std::string&) override {
        _post([script = _script, show = _show] { script->OnShowStart(show); });
    }
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string&, sdk::oryxads::ShowCompletionState state) override {
        _post([script = _script, show = _show, state] { script->OnShowComplete(show, state); });
    }
    void OnShowFailure(const std::string& placementId, sdk::oryxads::ShowError error,
                       const std::string& message) override {
        std::string text = placementId + " - " + internal::EnumText(error) + " - " + message;
        _post([script = _script, show = _show, text] { script->OnShowFailure(show, text); });
    }

private:
    OryxAdsFullScreen* _script;  // used only on the main thread, while it lives
    PostToMain _post;
    AnswerOnce _show;
};

OryxAdsFullScreen::~OryxAdsFullScreen() = default;

void OryxAdsFullScreen::Init(engine::Handle<engine::Component> routinePlayer,
                             shell::IMainThreadExecutor* mainThreadExecutor, const shell::AppConfig& appConfig) {
    auto store = appConfig.MobileStoreConfigs.find(shell::TargetStore::StoreId());
    if (store != appConfig.MobileStoreConfigs.end()) _mobileStoreConfig = store->second;
    StartScript(_name, routinePlayer, mainThreadExecutor);
    LoadAd();
}

void OryxAdsFullScreen::LoadAd() {
    if (_isLoaded) return;
    ScriptLog("LoadAd");
    sdk::oryxads::OryxAds::Load(PlacementId(), this);
}

void OryxAdsFullScreen::StartShow() {
    ScriptLog("Show");
    _isLoaded = false;
    _showListeners.push_back(std::make_shared<ShowListener>(*this, BeginShow()));
    sdk::oryxads::OryxAds::Show(PlacementId(), _showListeners.back().get());
}

void OryxAdsFullScreen::OnAdLoaded(const std::string&) {
    PassToMainThread([this] {
        ScriptLog("OnLoaded");
        _isLoaded = true;
    });
}

void OryxAdsFullScreen::OnAdFailedToLoad(const std::string& placementId, sdk::oryxads::LoadError error,
                                         const std::string& message) {
    std::string text = placementId + " - " + internal::EnumText(error) + " - " + message;
    PassToMainThread([this, text] {
        ScriptLog("OnLoadFail: '" + engine::LogText::Quote(text) + "'");
        RequestNewAdAfter(_mobileStoreConfig.OryxAds_waitLoadAfterErrorSeconds);
    });
}

void OryxAdsFullScreen::OnShowStart(const AnswerOnce& show) {
    if (!show.IsSameAs(CurrentShow()) || ShowEnded()) return;
    ScriptLog("OnOpened");
    _isShowing = true;
}

void OryxAdsFullScreen::OnShowComplete(const AnswerOnce& show, sdk::oryxads::ShowCompletionState state) {
    if (!show.IsSameAs(CurrentShow()) || !EndShow()) return;
    Closed(state);
    RequestNewAdAfter(_mobileStoreConfig.OryxAds_waitLoadAfterNormalSeconds);
}

void OryxAdsFullScreen::OnShowFailure(const AnswerOnce& show, const std::string& text) {
    if (!show.IsSameAs(CurrentShow()) || !EndShow()) return;
    ScriptLog("OnFailedToOpen: '" + engine::LogText::Quote(text) + "'");
    _isShowing = false;
    FailedToOpen();
    RequestNewAdAfter(_mobileStoreConfig.OryxAds_waitLoadAfterErrorSeconds);
}

}  // namespace ads
