#pragma once
// What the ad world has on the device's screen: the full-screen ad with its countdown, the
// banners, the consent form and the ad inspector. Not locked: the ad world holds its lock around
// every call; the callbacks handed out by the Take… calls are for running outside it.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/world/AdWorldDescription.h"
#include "sdk/world/AdWorldScheduler.h"

namespace sdk::world {

// Where a banner sits on the screen (inside the safe area).
enum class BannerAnchor { TopCenter, BottomCenter, TopLeft, TopRight, BottomLeft, BottomRight, Center };

class AdWorldScreen {
public:
    struct FullScreenShow {
        AdNetwork network = AdNetwork::AdMob;
        AdFormat format = AdFormat::Interstitial;
        std::string label;                                   // ad unit or placement id
        bool rewarded = false;                               // a reward is earned by watching to the end
        std::function<void()> opened;                        // the ad covers the screen
        std::function<void(const SdkError&)> failedToOpen;   // instead of opened
        std::function<void()> earned;                        // the reward, timed by the world
        std::function<void(bool watchedToEnd)> closed;
    };
    struct FullScreenInfo {
        AdNetwork network = AdNetwork::AdMob;
        AdFormat format = AdFormat::Interstitial;
        std::string label;
        bool rewarded = false;
        double durationSeconds = 0;   // of the whole countdown
        double remainingSeconds = 0;  // of the countdown; 0 once watched to the end
    };
    struct BannerPlacement {
        AdNetwork network = AdNetwork::AdMob;
        std::string label;
        int widthPx = 0;
        int heightPx = 0;
        BannerAnchor anchor = BannerAnchor::TopCenter;
    };
    struct BannerInfo {
        int id = 0;
        BannerPlacement placement;
        bool loaded = false;
        bool visible = false;
    };

    // A new run: nothing on screen, no show to replay. The person at the screen and scripted
    // shows stay.
    void StartRun();
    // The clock went back by `shift` (negative): what was timed moves with it.
    void Shift(double shift);

    // --- Full-screen ad
    // Opens on the next delivery, or fails to open (the world's chance, or another ad is up).
    void ShowFullScreen(FullScreenShow show, AdWorldScheduler& scheduler, const AdWorldDescription& description);
    std::optional<FullScreenInfo> FullScreenAd(double now) const;
    // The ad goes; its close follows, and a rewarded ad watched to the end earns.
    void CloseFullScreenAd(AdWorldScheduler& scheduler, const AdWorldDescription& description);
    // The world's simulated player closes the ad by now.
    bool IsCloseDue(double now) const;
    // The last show's callbacks once more (test API).
    void RaiseOpened(double delaySeconds, AdWorldScheduler& scheduler, const AdWorldDescription& description);
    void RaiseFailedToOpen(SdkError error, double delaySeconds, AdWorldScheduler& scheduler,
                           const AdWorldDescription& description);
    void RaiseEarned(double delaySeconds, AdWorldScheduler& scheduler, const AdWorldDescription& description);
    void RaiseClosed(bool watchedToEnd, double delaySeconds, AdWorldScheduler& scheduler,
                     const AdWorldDescription& description);
    void SetScriptedShows(bool scripted) { _scriptedShows = scripted; }

    // --- Banners
    int AddBanner(BannerPlacement placement);
    void SetBannerLoaded(int id, bool loaded);
    void SetBannerVisible(int id, bool visible);
    void RemoveBanner(int id);
    std::vector<BannerInfo> Banners() const;

    // --- Consent form
    void ShowConsentForm(std::function<void(ConsentAnswer)> answered, double now);
    bool IsConsentFormUp() const { return _consentForm.has_value(); }
    // The simulated answer that is due by now, when nobody watches the screen.
    std::optional<ConsentAnswer> ConsentAnswerDue(double now, const ConsentBehaviour& consent) const;
    // Takes the form down; its callback, empty when none was up.
    std::function<void(ConsentAnswer)> TakeConsentForm();
    void SetPersonAtScreen(bool present) { _personAtScreen = present; }
    bool IsPersonAtScreen() const { return _personAtScreen; }

    // --- Ad inspector
    void OpenInspector(std::function<void()> closed) { _inspector = std::move(closed); }
    bool IsInspectorUp() const { return _inspector.has_value(); }
    // Takes the inspector down; its callback, empty when none was up.
    std::function<void()> TakeInspector();

    bool IsModalUp() const;

private:
    struct ShownAd {
        FullScreenShow show;
        double openedAt = 0;
        double durationSeconds = 0;
        std::optional<double> closeAfterSeconds;
        RewardTiming reward = RewardTiming::BeforeClose;
        double rewardDelaySeconds = 0;
    };

    std::optional<ShownAd> _shown;
    std::optional<FullScreenShow> _lastShow;  // for the Raise… test calls
    bool _scriptedShows = false;  // shows wait for the Raise… calls
    std::map<int, BannerInfo> _banners;
    int _nextBannerId = 1;
    std::optional<std::function<void(ConsentAnswer)>> _consentForm;
    double _consentFormShownAt = 0;
    bool _personAtScreen = false;
    std::optional<std::function<void()>> _inspector;
};

}  // namespace sdk::world
