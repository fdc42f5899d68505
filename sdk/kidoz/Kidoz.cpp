/*
 * Plays the Kidoz plugin against the simulated ad world, with one process-wide state for the start
 * flags, a load slot per format and the banner's id. Until init has succeeded a load only raises
 * its failure event; after that it moves its slot to Loading, then to Loaded or back to Idle, and
 * a full-screen show uses up a Loaded slot. Results reach the program through static events raised
 * from callbacks posted to the world, which do nothing once a new run has begun. The mutex is
 * released before an event is raised, so listeners may call the plugin again.
 */
#include "sdk/kidoz/Kidoz.h"

#include <cmath>
#include <mutex>

#include "engine/core/ProcessContext.h"
#include "engine/platform/Platform.h"
#include "sdk/world/AdWorld.h"

namespace sdk::kidoz {
namespace {

using world::AdFormat;
using world::AdNetwork;
using world::AdWorld;
using world::BannerAnchor;

enum class Slot { Idle, Loading, Loaded };

struct State {
    // Not recursive: Run() and Load() lock it themselves, so neither may be called while it is
    // held.
    std::mutex mutex;
    bool initialised = false;
    bool initStarted = false;
    Slot interstitial = Slot::Idle;
    Slot rewarded = Slot::Idle;
    Slot banner = Slot::Idle;
    int bannerId = 0;
    int run = 0;  // bumped by a new run, so that callbacks of the last one do nothing
};

// Created on first use and never freed, so late callbacks can still use it. The reset listener is
// registered along with it, once; it clears everything but the run number, which it raises so that
// older callbacks can tell they are stale.
State& S() {
    static State* state = [] {
        auto* s = new State;
        AdWorld::Instance().AddRunResetListener([s] {
            std::lock_guard lock(s->mutex);
            int run = s->run + 1;
            s->initialised = false;
            s->initStarted = false;
            s->interstitial = s->rewarded = s->banner = Slot::Idle;
            s->bannerId = 0;
            s->run = run;
        });
        return s;
    }();
    return *state;
}

int Run() {
    std::lock_guard lock(S().mutex);
    return S().run;
}

// Raises `event` with `text` after `delay`, unless a new run has started meanwhile.
void Raise(AdFormat format, double delay, Kidoz::Event& event, std::string text, std::function<void()> before = {}) {
    // The run is taken now and compared when the callback fires: posted in run 2, it does nothing
    // once the run is 3. The event is captured by reference, so it must outlive the delay, as
    // Kidoz's static events do.
    int run = Run();
    AdWorld::Instance().Post(AdNetwork::Kidoz, format, delay, [run, &event, text, before] {
        if (Run() != run) return;
        if (before) before();
        event.Invoke(text);
    });
}

BannerAnchor AnchorOf(Kidoz::BANNER_POSITION p) {
    switch (p) {
        case Kidoz::TOP_CENTER: return BannerAnchor::TopCenter;
        case Kidoz::BOTTOM_CENTER: return BannerAnchor::BottomCenter;
        case Kidoz::TOP_LEFT: return BannerAnchor::TopLeft;
        case Kidoz::TOP_RIGHT: return BannerAnchor::TopRight;
        case Kidoz::BOTTOM_LEFT: return BannerAnchor::BottomLeft;
        case Kidoz::BOTTOM_RIGHT: return BannerAnchor::BottomRight;
    }
    return BannerAnchor::TopCenter;
}

// Call with the mutex held. A format other than Interstitial or Reward gets the banner's slot.
Slot& SlotOf(State& s, AdFormat f) {
    return f == AdFormat::Interstitial ? s.interstitial : f == AdFormat::Reward ? s.rewarded : s.banner;
}

void Load(AdFormat format, Kidoz::Event& ready, Kidoz::Event& noOffers, Kidoz::Event& loadFail) {
    AdWorld& world = AdWorld::Instance();
    world.Record("kidoz.load" + std::string(world::NameOf(format)));
    bool started = false;
    {
        std::lock_guard lock(S().mutex);
        started = S().initialised;
        if (started) {
            Slot& slot = SlotOf(S(), format);
            // A full-screen format that is already loading or loaded ignores the call and raises
            // no event. A banner may load again at any time; until the answer comes its slot is
            // Loading, so showBanner reports an error.
            if (slot != Slot::Idle && format != AdFormat::Banner) return;
            slot = Slot::Loading;
        }
    }
    if (!started) {
        Raise(format, 0, loadFail, "SDK not initialized");
        return;
    }
    AdWorld::LoadAnswer answer = world.NextLoad(AdNetwork::Kidoz, format);
    // Raise runs this just before the event, so a listener that hears of a fill finds the slot
    // already Loaded and can show the ad from there.
    auto settle = [format, answer] {
        std::lock_guard lock(S().mutex);
        SlotOf(S(), format) = answer.outcome == world::LoadOutcome::Fill ? Slot::Loaded : Slot::Idle;
        if (format == AdFormat::Banner && S().bannerId)
            AdWorld::Instance().SetBannerLoaded(S().bannerId, answer.outcome == world::LoadOutcome::Fill);
        if (answer.outcome == world::LoadOutcome::Fill)
            AdWorld::Instance().NoteLoaded(AdNetwork::Kidoz, format, "", true);
        else
            AdWorld::Instance().NoteError(AdNetwork::Kidoz, format,
                                          std::string(world::NameOf(answer.outcome)) + " " + answer.error.message);
    };
    switch (answer.outcome) {
        case world::LoadOutcome::Fill: Raise(format, answer.delaySeconds, ready, "", settle); break;
        case world::LoadOutcome::NoFill: Raise(format, answer.delaySeconds, noOffers, answer.error.message, settle); break;
        case world::LoadOutcome::Error: Raise(format, answer.delaySeconds, loadFail, answer.error.message, settle); break;
    }
}

void ShowFullScreen(AdFormat format, Kidoz::Event& open, Kidoz::Event& close) {
    AdWorld& world = AdWorld::Instance();
    world.Record("kidoz.show" + std::string(world::NameOf(format)));
    {
        std::lock_guard lock(S().mutex);
        Slot& slot = SlotOf(S(), format);
        // Without a loaded ad the call is only recorded, and neither open nor close is raised. The
        // slot is freed here and not at the close, so one load serves one show and the next load
        // may start while the ad is up.
        if (slot != Slot::Loaded) return;
        slot = Slot::Idle;
    }
    world.NoteLoaded(AdNetwork::Kidoz, format, "", false);
    int run = Run();
    bool rewarded = format == AdFormat::Reward;
    AdWorld::FullScreenShow show;
    show.network = AdNetwork::Kidoz;
    show.format = format;
    show.rewarded = rewarded;
    show.opened = [run, &open, rewarded] {
        if (Run() != run) return;
        open.Invoke("");
        if (rewarded) Kidoz::onRewardedVideoStarted.Invoke("");
    };
    // The plugin has no failure event for a show; an ad that cannot open closes at once.
    show.failedToOpen = [run, &close](const world::SdkError&) {
        if (Run() == run) close.Invoke("");
    };
    if (rewarded)
        show.earned = [run] {
            if (Run() == run) Kidoz::onRewardedDone.Invoke("");
        };
    show.closed = [run, &close](bool) {
        if (Run() == run) close.Invoke("");
    };
    world.ShowFullScreen(std::move(show));
}

}  // namespace

Kidoz::Event Kidoz::initSuccess;
Kidoz::Event Kidoz::initError;
Kidoz::Event Kidoz::bannerReady;
Kidoz::Event Kidoz::bannerLoadError;
Kidoz::Event Kidoz::bannerClose;
Kidoz::Event Kidoz::bannerShowError;
Kidoz::Event Kidoz::bannerNoOffers;
Kidoz::Event Kidoz::interstitialOpen;
Kidoz::Event Kidoz::interstitialClose;
Kidoz::Event Kidoz::interstitialReady;
Kidoz::Event Kidoz::interstitialOnLoadFail;
Kidoz::Event Kidoz::interstitialOnNoOffers;
Kidoz::Event Kidoz::onRewardedVideoStarted;
Kidoz::Event Kidoz::onRewardedDone;
Kidoz::Event Kidoz::rewardedOpen;
Kidoz::Event Kidoz::rewardedClose;
Kidoz::Event Kidoz::rewardedReady;
Kidoz::Event Kidoz::rewardedOnLoadFail;
Kidoz::Event Kidoz::rewardedOnNoOffers;

namespace {
// A fresh process has no one listening to the plugin.
const bool KIDOZ_EVENTS_REGISTERED = engine::ProcessContext::RegisterLayerState("sdk::kidoz::Kidoz", [] {
    // An event added to the class needs adding to this list too, or its listeners stay on after
    // the process state is reset.
    for (Kidoz::Event* event :
         {&Kidoz::initSuccess, &Kidoz::initError, &Kidoz::bannerReady, &Kidoz::bannerLoadError, &Kidoz::bannerClose,
          &Kidoz::bannerShowError, &Kidoz::bannerNoOffers, &Kidoz::interstitialOpen, &Kidoz::interstitialClose,
          &Kidoz::interstitialReady, &Kidoz::interstitialOnLoadFail, &Kidoz::interstitialOnNoOffers,
          &Kidoz::onRewardedVideoStarted, &Kidoz::onRewardedDone, &Kidoz::rewardedOpen, &Kidoz::rewardedClose,
          &Kidoz::rewardedReady, &Kidoz::rewardedOnLoadFail, &Kidoz::rewardedOnNoOffers})
        event->Clear();
});
}  // namespace

void Kidoz::init(const std::string& developerID, const std::string& securityToken) {
    AdWorld& world = AdWorld::Instance();
    // The token is a credential: the journal shows only that one was given.
    world.Record("kidoz.init publisher=" + developerID + " token=" + (securityToken.empty() ? "(none)" : "(set)"));
    {
        std::lock_guard lock(S().mutex);
        // A repeated call in the same run stops here and raises no event; a new run clears the
        // flag.
        if (S().initStarted) return;
        S().initStarted = true;
    }
    world::NetworkBehaviour b = world.Network(AdNetwork::Kidoz);
    int run = Run();
    if (b.initError) {
        std::string message = b.initError->message;
        world.PostNetwork(AdNetwork::Kidoz, b.initLatencySeconds, [run, message] {
            if (Run() == run) initError.Invoke(message);
        });
        return;
    }
    world.PostNetwork(AdNetwork::Kidoz, b.initLatencySeconds, [run] {
        {
            // The run check and the write share one lock, so a reset can't fall between them and
            // leave the new run marked as started.
            std::lock_guard lock(S().mutex);
            if (S().run != run) return;
            S().initialised = true;
        }
        initSuccess.Invoke(std::string(SDK_VERSION));
    });
}

bool Kidoz::isInitialised() {
    std::lock_guard lock(S().mutex);
    return S().initialised;
}

void Kidoz::loadBanner(bool isAutoShow, BANNER_POSITION position) {
    {
        std::lock_guard lock(S().mutex);
        // The banner is placed once per run and later calls reuse it, so the position given first
        // stays.
        if (S().bannerId == 0) {
            // Screen facts are read by the caller's thread; the plugin is called on the main thread.
            float dpi = engine::Platform::Dpi() > 0 ? engine::Platform::Dpi() : 160.0f;
            float w = static_cast<float>(engine::Platform::ScreenWidth());
            float h = static_cast<float>(engine::Platform::ScreenHeight());
            float diagonal = std::sqrt((w / dpi) * (w / dpi) + (h / dpi) * (h / dpi));
            AdWorld::BannerPlacement placement;
            placement.network = AdNetwork::Kidoz;
            placement.widthPx = static_cast<int>(w);
            // The height is 90 dp on screens with a diagonal over 6.5 inches, else 50 dp. A 1080 x
            // 1920 screen at 480 dpi is 2.25 x 4 inches, diagonal about 4.6, so 50 dp x 3 = 150
            // pixels; 1600 x 2560 at 320 dpi is 5 x 8 inches, about 9.4, so 90 dp x 2 = 180
            // pixels.
            placement.heightPx = static_cast<int>(std::round(dpi / 160.0f * (diagonal > 6.5f ? 90.0f : 50.0f)));
            placement.anchor = AnchorOf(position);
            S().bannerId = AdWorld::Instance().AddBanner(placement);
        }
        if (isAutoShow) AdWorld::Instance().SetBannerVisible(S().bannerId, true);
    }
    Load(AdFormat::Banner, bannerReady, bannerNoOffers, bannerLoadError);
}

void Kidoz::showBanner() {
    AdWorld::Instance().Record("kidoz.showBanner");
    bool loaded = false;
    int id = 0;
    {
        std::lock_guard lock(S().mutex);
        loaded = S().banner == Slot::Loaded;
        id = S().bannerId;
    }
    if (!loaded) {
        Raise(AdFormat::Banner, 0, bannerShowError, "Banner is not loaded");
        return;
    }
    AdWorld::Instance().SetBannerVisible(id, true);
}

void Kidoz::hideBanner() {
    AdWorld::Instance().Record("kidoz.hideBanner");
    int id = 0;
    {
        std::lock_guard lock(S().mutex);
        id = S().bannerId;
    }
    // With no banner placed in this run there is no close event; otherwise bannerClose is raised
    // even if the banner was not showing.
    if (id) {
        AdWorld::Instance().SetBannerVisible(id, false);
        Raise(AdFormat::Banner, 0, bannerClose, "");
    }
}

// Both full-screen formats go through the same two helpers; the format picks the slot, and the
// events passed here decide who hears the result.
void Kidoz::loadInterstitialAd(bool) { Load(AdFormat::Interstitial, interstitialReady, interstitialOnNoOffers, interstitialOnLoadFail); }
void Kidoz::showInterstitial() { ShowFullScreen(AdFormat::Interstitial, interstitialOpen, interstitialClose); }
void Kidoz::loadRewardedAd(bool) { Load(AdFormat::Reward, rewardedReady, rewardedOnNoOffers, rewardedOnLoadFail); }
void Kidoz::showRewarded() { ShowFullScreen(AdFormat::Reward, rewardedOpen, rewardedClose); }

}  // namespace sdk::kidoz
