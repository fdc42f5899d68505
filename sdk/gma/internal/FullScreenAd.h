#pragma once
// What the four full-screen ad classes share: their events, CanShowAd, Destroy, and showing
// through the simulated world. Events are raised on the format's callback thread; an ad that was
// destroyed, or that the program no longer holds, raises nothing more.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/gma/AdRequest.h"
#include "sdk/gma/GmaTypes.h"
#include "sdk/world/AdWorldDescription.h"
#include "engine/core/Event.h"

namespace sdk::gma::internal {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    engine::LockedEvent<> OnAdFullScreenContentOpened;
    engine::LockedEvent<AdError> OnAdFullScreenContentFailed;
    engine::LockedEvent<> OnAdFullScreenContentClosed;
    engine::LockedEvent<AdValue> OnAdPaid;
    engine::LockedEvent<> OnAdClicked;
    engine::LockedEvent<> OnAdImpressionRecorded;

    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    // True from the load until it is shown or destroyed.
    bool CanShowAd() const;
    void Destroy();
    const std::string& GetAdUnitID() const { return _adUnitId; }

protected:
    FullScreenAd(world::AdFormat format, std::string adUnitId);
    // `onReward` (rewarded formats) is called when the reward is earned.
    void ShowAd(std::function<void(Reward)> onReward);

    // Runs the load through the world: after its latency `done` gets the new ad or an error, on
    // the format's thread.
    template <class T, class Callback>
    static void LoadAs(world::AdFormat format, const std::string& adUnitId, const AdRequest& request,
                       const std::string& extra, Callback callback) {
        StartLoad(format, adUnitId, request, extra,
                  [adUnitId] { return std::shared_ptr<FullScreenAd>(new T(adUnitId)); },
                  [callback](std::shared_ptr<FullScreenAd> ad, std::optional<LoadAdError> error) {
                      if (callback) callback(std::static_pointer_cast<T>(ad), std::move(error));
                  });
    }

private:
    static void StartLoad(world::AdFormat format, const std::string& adUnitId, const AdRequest& request,
                          const std::string& extra, std::function<std::shared_ptr<FullScreenAd>()> make,
                          std::function<void(std::shared_ptr<FullScreenAd>, std::optional<LoadAdError>)> done);

    world::AdFormat _format;
    std::string _adUnitId;
    std::atomic<bool> _shown{false};
    std::atomic<bool> _destroyed{false};
};

}  // namespace sdk::gma::internal
