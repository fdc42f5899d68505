#pragma once
// A banner of the Google Mobile Ads stand-in: loads invisibly, is drawn over the game at its
// pixel size and position while shown. Events come on AdMob's banner thread; a destroyed view
// raises nothing more. Not copyable; destroying the object destroys the banner.
#include <memory>
#include <string>

#include "sdk/gma/AdRequest.h"
#include "sdk/gma/AdSize.h"
#include "sdk/gma/GmaTypes.h"
#include "engine/core/Event.h"

namespace sdk::gma {

class BannerView {
    struct Shared;

public:
    // Main thread (the size in pixels follows the screen's density).
    BannerView(std::string adUnitId, AdSize adSize, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    float GetWidthInPixels() const;
    float GetHeightInPixels() const;

private:
    std::shared_ptr<Shared> _shared;  // also held by callbacks in flight

public:
    engine::LockedEvent<>& OnBannerAdLoaded;
    engine::LockedEvent<LoadAdError>& OnBannerAdLoadFailed;
    engine::LockedEvent<>& OnAdFullScreenContentOpened;
    engine::LockedEvent<>& OnAdFullScreenContentClosed;
    engine::LockedEvent<AdValue>& OnAdPaid;
    engine::LockedEvent<>& OnAdClicked;
    engine::LockedEvent<>& OnAdImpressionRecorded;
};

}  // namespace sdk::gma
