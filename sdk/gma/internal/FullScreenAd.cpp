/*
 * Takes a full-screen ad from load to close for the ad types built on it. StartLoad draws an
 * answer from the simulated world and later hands over a new ad or an error; ShowAd then uses the
 * ad up and ties the world's show to the ad's events. The shown and destroyed flags are never
 * cleared, so later shows are refused. Show callbacks hold the ad weakly: once the program lets go
 * of it, its events stop.
 */
#include "sdk/gma/internal/FullScreenAd.h"

#include "sdk/world/AdWorld.h"

namespace sdk::gma::internal {

using world::AdNetwork;
using world::AdWorld;

FullScreenAd::FullScreenAd(world::AdFormat format, std::string adUnitId)
    : _format(format), _adUnitId(std::move(adUnitId)) {}

// An ad neither shown nor destroyed is still noted as loaded, so the note is withdrawn here;
// ShowAd and Destroy do it on the other paths.
FullScreenAd::~FullScreenAd() {
    if (!_shown && !_destroyed) AdWorld::Instance().NoteLoaded(AdNetwork::AdMob, _format, _adUnitId, false);
}

bool FullScreenAd::CanShowAd() const { return !_shown && !_destroyed; }

void FullScreenAd::Destroy() {
    // Repeated calls end here, so the loaded note is withdrawn by the first one only.
    if (_destroyed.exchange(true)) return;
    AdWorld::Instance().NoteLoaded(AdNetwork::AdMob, _format, _adUnitId, false);
}

void FullScreenAd::StartLoad(world::AdFormat format, const std::string& adUnitId, const AdRequest& request,
                             const std::string& extra, std::function<std::shared_ptr<FullScreenAd>()> make,
                             std::function<void(std::shared_ptr<FullScreenAd>, std::optional<LoadAdError>)> done) {
    AdWorld& world = AdWorld::Instance();
    std::string name(world::NameOf(format));
    world.Record("gma." + name + ".Load unit=" + adUnitId + " extras=" + request.ExtrasText() + extra);
    AdWorld::LoadAnswer answer = world.NextLoad(AdNetwork::AdMob, format);
    world.Post(AdNetwork::AdMob, format, answer.delaySeconds, [answer, make, done, format, adUnitId] {
        if (answer.outcome == world::LoadOutcome::Fill) {
            AdWorld::Instance().NoteLoaded(AdNetwork::AdMob, format, adUnitId, true);
            // make runs only on a fill, so a failed load creates no ad object.
            done(make(), std::nullopt);
        } else {
            AdWorld::Instance().NoteError(AdNetwork::AdMob, format,
                                          std::to_string(answer.error.code) + " " + answer.error.message);
            done(nullptr, LoadAdError(answer.error.code, answer.error.message));
        }
    });
}

void FullScreenAd::ShowAd(std::function<void(Reward)> onReward) {
    AdWorld& world = AdWorld::Instance();
    world.Record("gma." + std::string(world::NameOf(_format)) + ".Show unit=" + _adUnitId);
    // Needs an ad owned by a shared_ptr; otherwise this pointer is empty and none of the events
    // below are raised.
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    if (!CanShowAd()) {
        world.Post(AdNetwork::AdMob, _format, 0, [weak] {
            if (auto ad = weak.lock())
                ad->OnAdFullScreenContentFailed.Invoke(AdError(3, "The ad has already been shown or destroyed."));
        });
        return;
    }
    // Set before the show is requested, so a second Show call, even from the opened event, ends in
    // the failed event.
    _shown = true;
    world.NoteLoaded(AdNetwork::AdMob, _format, _adUnitId, false);
    AdWorld::FullScreenShow show;
    show.network = AdNetwork::AdMob;
    show.format = _format;
    show.label = _adUnitId;
    show.rewarded = static_cast<bool>(onReward);
    // The shared_ptr it returns keeps the ad alive while its events run, even if a listener drops
    // the last other reference.
    auto alive = [weak]() -> std::shared_ptr<FullScreenAd> {
        auto ad = weak.lock();
        return ad && !ad->_destroyed ? ad : nullptr;
    };
    show.opened = [alive] {
        if (auto ad = alive()) {
            ad->OnAdFullScreenContentOpened.Invoke();
            ad->OnAdImpressionRecorded.Invoke();
            // 1500 micros is 0.0015 USD.
            ad->OnAdPaid.Invoke(AdValue{1500, "USD", 1});
        }
    };
    show.failedToOpen = [alive](const world::SdkError& e) {
        if (auto ad = alive()) ad->OnAdFullScreenContentFailed.Invoke(AdError(e.code, e.message));
    };
    // The reward callback belongs to the show call, not to the ad object: it is called even when
    // the program has let go of the ad by then.
    if (onReward) show.earned = [onReward] { onReward(Reward{}); };
    show.closed = [alive](bool) {
        if (auto ad = alive()) ad->OnAdFullScreenContentClosed.Invoke();
    };
    world.ShowFullScreen(std::move(show));
}

}  // namespace sdk::gma::internal
