/*
 * Registers a banner with the simulated ad world and turns the world's load answers into events.
 * The constructor places the banner and keeps its id; LoadAd, Show and Hide act on the world until
 * Destroy removes that banner. The id, size, events and flags sit in one shared block, held by
 * posted callbacks as well as the view, so a late callback still has valid memory and checks the
 * destroyed flag before it acts.
 */
#include "sdk/gma/BannerView.h"

#include <atomic>
#include <cmath>

#include "engine/platform/Platform.h"
#include "sdk/world/AdWorld.h"

namespace sdk::gma {

using world::AdFormat;
using world::AdNetwork;
using world::AdWorld;
using world::BannerAnchor;

struct BannerView::Shared {
    engine::LockedEvent<> loaded;
    engine::LockedEvent<LoadAdError> loadFailed;
    engine::LockedEvent<> opened;
    engine::LockedEvent<> closed;
    engine::LockedEvent<AdValue> paid;
    engine::LockedEvent<> clicked;
    engine::LockedEvent<> impression;
    std::string adUnitId;
    int bannerId = 0;
    float widthPx = 0;
    float heightPx = 0;
    // Atomic because Destroy may set it while a callback on the world's thread reads it.
    std::atomic<bool> destroyed{false};
    std::atomic<bool> impressionRecorded{false};
};

namespace {

BannerAnchor AnchorOf(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return BannerAnchor::TopCenter;
        case AdPosition::Bottom: return BannerAnchor::BottomCenter;
        case AdPosition::TopLeft: return BannerAnchor::TopLeft;
        case AdPosition::TopRight: return BannerAnchor::TopRight;
        case AdPosition::BottomLeft: return BannerAnchor::BottomLeft;
        case AdPosition::BottomRight: return BannerAnchor::BottomRight;
        case AdPosition::Center: return BannerAnchor::Center;
    }
    return BannerAnchor::TopCenter;
}

}  // namespace

// The event references bind to fields of _shared, so _shared has to stay declared before them in
// the class: members are initialised in declaration order.
BannerView::BannerView(std::string adUnitId, AdSize adSize, AdPosition position)
    : _shared(std::make_shared<Shared>()),
      OnBannerAdLoaded(_shared->loaded),
      OnBannerAdLoadFailed(_shared->loadFailed),
      OnAdFullScreenContentOpened(_shared->opened),
      OnAdFullScreenContentClosed(_shared->closed),
      OnAdPaid(_shared->paid),
      OnAdClicked(_shared->clicked),
      OnAdImpressionRecorded(_shared->impression) {
    // One dp is one pixel at 160 dpi. At 480 dpi the density is 3, so a 320 x 50 banner becomes
    // 960 x 150 pixels; a dpi of zero or less counts as density 1.
    float density = engine::Platform::Dpi() / 160.0f;
    if (density <= 0) density = 1;
    _shared->adUnitId = std::move(adUnitId);
    _shared->widthPx = std::round(static_cast<float>(adSize.Width()) * density);
    _shared->heightPx = std::round(static_cast<float>(adSize.Height()) * density);
    AdWorld::BannerPlacement placement;
    placement.network = AdNetwork::AdMob;
    placement.label = _shared->adUnitId;
    placement.widthPx = static_cast<int>(_shared->widthPx);
    placement.heightPx = static_cast<int>(_shared->heightPx);
    placement.anchor = AnchorOf(position);
    _shared->bannerId = AdWorld::Instance().AddBanner(placement);
    AdWorld::Instance().Record("gma.BannerView unit=" + _shared->adUnitId + " size=" + std::to_string(adSize.Width()) +
                               "x" + std::to_string(adSize.Height()) + " position=" +
                               std::string(world::NameOf(position)));
}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest& request) {
    if (_shared->destroyed) return;
    AdWorld& world = AdWorld::Instance();
    world.Record("gma.Banner.Load unit=" + _shared->adUnitId + " extras=" + request.ExtrasText());
    AdWorld::LoadAnswer answer = world.NextLoad(AdNetwork::AdMob, AdFormat::Banner);
    std::shared_ptr<Shared> shared = _shared;
    world.Post(AdNetwork::AdMob, AdFormat::Banner, answer.delaySeconds, [shared, answer] {
        if (shared->destroyed) return;
        AdWorld& w = AdWorld::Instance();
        if (answer.outcome == world::LoadOutcome::Fill) {
            // The world is told before the event is raised, so a listener that calls Show at once
            // finds the banner loaded. A failed load leaves the loaded flag as it was.
            w.SetBannerLoaded(shared->bannerId, true);
            w.NoteLoaded(AdNetwork::AdMob, AdFormat::Banner, shared->adUnitId, true);
            shared->loaded.Invoke();
        } else {
            w.NoteError(AdNetwork::AdMob, AdFormat::Banner, std::to_string(answer.error.code) + " " + answer.error.message);
            shared->loadFailed.Invoke(LoadAdError(answer.error.code, answer.error.message));
        }
    });
}

void BannerView::Show() {
    if (_shared->destroyed) return;
    AdWorld& world = AdWorld::Instance();
    world.Record("gma.Banner.Show unit=" + _shared->adUnitId);
    world.SetBannerVisible(_shared->bannerId, true);
    bool loaded = false;
    for (const auto& b : world.Banners())
        if (b.id == _shared->bannerId) loaded = b.loaded;
    // The impression and its paid value are raised at most once per view, by the first Show that
    // finds the banner loaded; exchange tests and sets the flag in one step.
    if (loaded && !_shared->impressionRecorded.exchange(true)) {
        std::shared_ptr<Shared> shared = _shared;
        world.Post(AdNetwork::AdMob, AdFormat::Banner, 0, [shared] {
            if (shared->destroyed) return;
            shared->impression.Invoke();
            shared->paid.Invoke(AdValue{120, "USD", 1});
        });
    }
}

void BannerView::Hide() {
    if (_shared->destroyed) return;
    AdWorld::Instance().Record("gma.Banner.Hide unit=" + _shared->adUnitId);
    AdWorld::Instance().SetBannerVisible(_shared->bannerId, false);
}

void BannerView::Destroy() {
    // Later calls, such as the destructor's after an explicit Destroy, leave here, so the banner
    // is removed once.
    if (_shared->destroyed.exchange(true)) return;
    AdWorld& world = AdWorld::Instance();
    world.Record("gma.Banner.Destroy unit=" + _shared->adUnitId);
    world.RemoveBanner(_shared->bannerId);
    world.NoteLoaded(AdNetwork::AdMob, AdFormat::Banner, _shared->adUnitId, false);
}

float BannerView::GetWidthInPixels() const { return _shared->widthPx; }
float BannerView::GetHeightInPixels() const { return _shared->heightPx; }

}  // namespace sdk::gma
