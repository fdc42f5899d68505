#pragma once
// A simulated full-screen ad for builds without a network SDK: a progress bar (its transform
// scaled horizontally in real time) after which the close button unlocks, a skip button and a
// link. Close reports true, Skip false. Close, Skip and OnLinkClick are bound to its buttons.
#include <string>

#include "ads/contracts/AdCallbacks.h"
#include "ads/contracts/AdsType.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ads {

class EditorAdsWindow : public engine::Component {
    ENGINE_CLASS(EditorAdsWindow, engine::Component)
public:
    static constexpr double REWARD_BAR_SECONDS = 2.0;         // real time
    static constexpr double INTERSTITIAL_BAR_SECONDS = 0.75;  // real time
    static constexpr double LINK_FADE_DELAY_SECONDS = 0.25;
    static constexpr double LINK_FADE_SECONDS = 0.1;

    EditorAdsWindow();

    ads::AdsType AdsType() const { return _adsType; }

    void Init(CloseCallback onLinkClick, RewardCloseCallback onClose);
    void Show();
    void Close();
    void Skip();
    void OnLinkClick();

    void OnEnable() override;

private:
    static void Reflect(engine::ClassBuilder<EditorAdsWindow>& b);
    engine::Routine RunProgressBar(double seconds);
    engine::Routine FadeLinkColour();

    ads::AdsType _adsType = ads::AdsType::Unknown;
    engine::Handle<engine::SceneObject> _progressBar;  // its transform is scaled horizontally
    engine::Handle<engine::Button> _closeButton;
    engine::Handle<engine::Text> _linkText;
    std::string _url;  // the maker's web address unless set in the scene
    CloseCallback _onLinkClick;
    RewardCloseCallback _onClose;
    engine::RoutineHandle _linkFade;
};

}  // namespace ads
