/*
 * Plays the OryxAds SDK on the simulated ad world, for placements with listeners and for a single
 * banner. Load and Show derive a format from the placement text and hand the work to the world,
 * whose callbacks report to the listener. Listeners are held as raw pointers, so their callbacks
 * carry a ListenerRef and are dropped once the listener is forgotten or a reset starts a new run.
 * Banner calls take plain functions and check only the run number. Initialize must have finished
 * before a load can succeed, and a fill must have come before a show.
 */
#include "sdk/oryxads/OryxAds.h"

#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include "engine/platform/Platform.h"
#include "sdk/oryxads/OryxAdsBannerAd.h"
#include "sdk/world/AdWorld.h"

namespace sdk::oryxads {
namespace {

using world::AdFormat;
using world::AdNetwork;
using world::AdWorld;

// The mutex guards the fields and is not recursive, so it is released before a listener is called
// or a helper that locks it again.
struct State {
    std::mutex mutex;
    bool initialized = false;
    bool initStarted = false;
    std::set<std::string> loaded;   // placements loaded and not shown
    std::set<std::string> loading;
    std::map<const void*, std::uint64_t> listeners;  // live listener → generation
    // Starts at 1, which leaves 0 for a ListenerRef that names nobody, and is not put back by a
    // reset.
    std::uint64_t nextGeneration = 1;
    int run = 0;
    // Banner
    BannerPosition bannerPosition = BannerPosition::BOTTOM_CENTER;
    int bannerId = 0;
    bool bannerLoaded = false;
    std::function<void()> bannerHidden;
};

State& S() {
    static State* state = [] {
        auto* s = new State;
        AdWorld::Instance().AddRunResetListener([s] {
            std::lock_guard lock(s->mutex);
            int run = s->run + 1;
            auto listeners = std::move(s->listeners);
            s->initialized = false;
            s->initStarted = false;
            s->loaded.clear();
            s->loading.clear();
            s->listeners.clear();
            s->run = run;
            s->bannerPosition = BannerPosition::BOTTOM_CENTER;
            s->bannerId = 0;
            s->bannerLoaded = false;
            s->bannerHidden = nullptr;
        });
        return s;
    }();
    return *state;
}

// A listener as a callback in flight sees it: reachable only while it lives and the run goes on.
struct ListenerRef {
    const void* pointer = nullptr;
    std::uint64_t generation = 0;
    int run = 0;
};

// Called at each use of a listener. A known one keeps its generation, so callbacks of its earlier
// calls stay valid. Example: a listener gets 1 and is forgotten, then another is created at the
// same address and gets 2; a callback that still holds 1 now fails Alive.
ListenerRef Register(const void* listener) {
    std::lock_guard lock(S().mutex);
    auto [it, added] = S().listeners.emplace(listener, 0);
    if (added) it->second = S().nextGeneration++;
    return ListenerRef{listener, it->second, S().run};
}

// Uses the pointer only as a key and does not follow it, so it can be asked about a listener that
// no longer exists.
bool Alive(const ListenerRef& ref) {
    std::lock_guard lock(S().mutex);
    auto it = S().listeners.find(ref.pointer);
    return S().run == ref.run && it != S().listeners.end() && it->second == ref.generation;
}

// The world's placements map wins over the text. Without an entry the lower-cased text is
// searched, reward before banner: MainBanner gives Banner, Reward_Banner gives Reward, and
// Level_End falls through to Interstitial.
AdFormat FormatOf(const std::string& placementId) {
    world::NetworkBehaviour b = AdWorld::Instance().Network(AdNetwork::OryxAds);
    if (auto it = b.placements.find(placementId); it != b.placements.end()) return it->second;
    std::string lower;
    for (char c : placementId) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find("reward") != std::string::npos) return AdFormat::Reward;
    if (lower.find("banner") != std::string::npos) return AdFormat::Banner;
    return AdFormat::Interstitial;
}

world::BannerAnchor AnchorOf(BannerPosition p) {
    switch (p) {
        case BannerPosition::TOP_LEFT: return world::BannerAnchor::TopLeft;
        case BannerPosition::TOP_CENTER: return world::BannerAnchor::TopCenter;
        case BannerPosition::TOP_RIGHT: return world::BannerAnchor::TopRight;
        case BannerPosition::BOTTOM_LEFT: return world::BannerAnchor::BottomLeft;
        case BannerPosition::BOTTOM_CENTER: return world::BannerAnchor::BottomCenter;
        case BannerPosition::BOTTOM_RIGHT: return world::BannerAnchor::BottomRight;
        case BannerPosition::CENTER: return world::BannerAnchor::Center;
    }
    return world::BannerAnchor::BottomCenter;
}

int Run() {
    std::lock_guard lock(S().mutex);
    return S().run;
}

}  // namespace

namespace internal {
// Makes every ListenerRef already made for this pointer fail Alive, so its callbacks in flight are
// dropped. It has to run before the listener's memory goes away.
void ForgetListener(const void* listener) {
    std::lock_guard lock(S().mutex);
    S().listeners.erase(listener);
}
}  // namespace internal

void OryxAds::Initialize(const std::string& gameId, bool testMode, IInitializationListener* listener) {
    AdWorld& world = AdWorld::Instance();
    world.Record("oryxads.Initialize game=" + gameId + " test=" + (testMode ? "1" : "0"));
    {
        std::lock_guard lock(S().mutex);
        if (S().initStarted) return;
        S().initStarted = true;
    }
    ListenerRef ref = listener ? Register(listener) : ListenerRef{};
    world::NetworkBehaviour b = world.Network(AdNetwork::OryxAds);
    if (b.initError) {
        world::SdkError e = *b.initError;
        // The world's code is forced into 0 to 2 before the cast: 7 becomes 2 and -3 becomes 0.
        auto kind = static_cast<InitializationError>(std::clamp(e.code, 0, 2));
        world.PostNetwork(AdNetwork::OryxAds, b.initLatencySeconds, [ref, listener, kind, e] {
            if (listener && Alive(ref)) listener->OnInitializationFailed(kind, e.message);
        });
        if (b.initRecoversAfterSeconds) {
            int run = ref.run;
            // Counted from the call: with a latency of 2 and a recovery of 5 this is posted with a
            // delay of 7, after the failure. It sets the flag and calls no listener, so a caller
            // learns of it by polling IsInitialized.
            world.PostNetwork(AdNetwork::OryxAds, b.initLatencySeconds + *b.initRecoversAfterSeconds, [run] {
                std::lock_guard lock(S().mutex);
                if (S().run == run) S().initialized = true;
            });
        }
        return;
    }
    int run = Run();
    world.PostNetwork(AdNetwork::OryxAds, b.initLatencySeconds, [ref, listener, run] {
        {
            std::lock_guard lock(S().mutex);
            if (S().run != run) return;
            S().initialized = true;
        }
        // By now IsInitialized is true and the lock is released, so the listener can call Load
        // from here.
        if (listener && Alive(ref)) listener->OnInitializationComplete();
    });
}

bool OryxAds::IsInitialized() {
    std::lock_guard lock(S().mutex);
    return S().initialized;
}

std::string OryxAds::Version() { return VERSION; }

void OryxAds::Load(const std::string& placementId, ILoadListener* listener) {
    AdWorld& world = AdWorld::Instance();
    world.Record("oryxads.Load placement=" + placementId);
    AdFormat format = FormatOf(placementId);
    ListenerRef ref = listener ? Register(listener) : ListenerRef{};
    // Wraps f so that it runs only for a listener that was given and is still alive. The wrapper
    // keeps its own copy of f and what f captured, since it is meant to run after Load has
    // returned.
    auto deliver = [listener, ref](std::function<void(ILoadListener*)> f) {
        return [listener, ref, f] {
            if (listener && Alive(ref)) f(listener);
        };
    };
    if (!IsInitialized()) {
        world.Post(AdNetwork::OryxAds, format, 0, deliver([placementId](ILoadListener* l) {
                       l->OnAdFailedToLoad(placementId, LoadError::INITIALIZE_FAILED, "OryxAds is not initialized");
                   }));
        return;
    }
    AdWorld::LoadAnswer answer = world.NextLoad(AdNetwork::OryxAds, format);
    world.Post(AdNetwork::OryxAds, format, answer.delaySeconds,
               deliver([placementId, answer, format](ILoadListener* l) {
                   if (answer.outcome == world::LoadOutcome::Fill) {
                       {
                           // The placement is marked before OnAdLoaded, so the listener can call
                           // Show from inside it. The inner block ends the lock first, because
                           // Show takes the same mutex.
                           std::lock_guard lock(S().mutex);
                           S().loaded.insert(placementId);
                       }
                       AdWorld::Instance().NoteLoaded(AdNetwork::OryxAds, format, placementId, true);
                       l->OnAdLoaded(placementId);
                       return;
                   }
                   LoadError kind =
                       answer.outcome == world::LoadOutcome::NoFill ? LoadError::NO_FILL : LoadError::INTERNAL_ERROR;
                   AdWorld::Instance().NoteError(AdNetwork::OryxAds, format,
                                                 std::string(world::NameOf(kind)) + " " + answer.error.message);
                   l->OnAdFailedToLoad(placementId, kind, answer.error.message);
               }));
}

void OryxAds::Show(const std::string& placementId, IShowListener* listener) {
    AdWorld& world = AdWorld::Instance();
    world.Record("oryxads.Show placement=" + placementId);
    AdFormat format = FormatOf(placementId);
    ListenerRef ref = listener ? Register(listener) : ListenerRef{};
    auto alive = [listener, ref] { return listener && Alive(ref); };
    bool ready = false;
    {
        std::lock_guard lock(S().mutex);
        // erase tests and takes the placement in one step. A second Show gets NOT_READY until
        // another load fills, and so does one that follows a show that failed to open.
        ready = S().loaded.erase(placementId) > 0;
    }
    if (!ready) {
        world.Post(AdNetwork::OryxAds, format, 0, [alive, listener, placementId] {
            if (alive()) listener->OnShowFailure(placementId, ShowError::NOT_READY, "Placement " + placementId + " is not ready");
        });
        return;
    }
    world.NoteLoaded(AdNetwork::OryxAds, format, placementId, false);
    AdWorld::FullScreenShow show;
    show.network = AdNetwork::OryxAds;
    show.format = format;
    show.label = placementId;
    show.rewarded = format == AdFormat::Reward;
    show.opened = [alive, listener, placementId] {
        if (alive()) listener->OnShowStart(placementId);
    };
    show.failedToOpen = [alive, listener, placementId](const world::SdkError& e) {
        if (alive()) listener->OnShowFailure(placementId, ShowError::VIDEO_PLAYER_ERROR, e.message);
    };
    show.closed = [alive, listener, placementId](bool watched) {
        if (alive())
            listener->OnShowComplete(placementId, watched ? ShowCompletionState::COMPLETED : ShowCompletionState::SKIPPED);
    };
    world.ShowFullScreen(std::move(show));
}

// --- Banner -------------------------------------------------------------------------------------------

void OryxAdsBannerAd::SetPosition(BannerPosition position) {
    AdWorld::Instance().Record("oryxads.Banner.SetPosition " + std::string(world::NameOf(position)));
    std::lock_guard lock(S().mutex);
    // Only stored here; Load reads it when it adds a banner, so one that is already placed is not
    // moved.
    S().bannerPosition = position;
}

void OryxAdsBannerAd::Load(const std::string& placementId, std::function<void()> loaded,
                           std::function<void(std::string)> error) {
    AdWorld& world = AdWorld::Instance();
    world.Record("oryxads.Banner.Load placement=" + placementId);
    int run = Run();
    if (!OryxAds::IsInitialized()) {
        world.Post(AdNetwork::OryxAds, AdFormat::Banner, 0, [error, run] {
            if (error && Run() == run) error("OryxAds is not initialized");
        });
        return;
    }
    {
        std::lock_guard lock(S().mutex);
        // There is one banner at a time. A load drops the old one at once, not when the answer
        // comes, and Show does nothing until a fill has come.
        if (S().bannerId) AdWorld::Instance().RemoveBanner(S().bannerId);
        float dpi = engine::Platform::Dpi() > 0 ? engine::Platform::Dpi() : 160.0f;
        float w = static_cast<float>(engine::Platform::ScreenWidth());
        float h = static_cast<float>(engine::Platform::ScreenHeight());
        // The diagonal in inches picks the height: 800 x 1280 pixels at 160 dpi are 5 x 8 inches,
        // about 9.4 from corner to corner, which gives 90 pixels. A dpi of 0 or less was replaced
        // by 160, where one dp is one pixel.
        float diagonal = std::sqrt((w / dpi) * (w / dpi) + (h / dpi) * (h / dpi));
        AdWorld::BannerPlacement placement;
        placement.network = AdNetwork::OryxAds;
        placement.label = placementId;
        placement.widthPx = static_cast<int>(w);
        placement.heightPx = static_cast<int>(std::round(dpi / 160.0f * (diagonal > 6.5f ? 90.0f : 50.0f)));
        placement.anchor = AnchorOf(S().bannerPosition);
        S().bannerId = AdWorld::Instance().AddBanner(placement);
        S().bannerLoaded = false;
    }
    AdWorld::LoadAnswer answer = world.NextLoad(AdNetwork::OryxAds, AdFormat::Banner);
    world.Post(AdNetwork::OryxAds, AdFormat::Banner, answer.delaySeconds, [answer, loaded, error, run, placementId] {
        // One test at the top covers the state change and both functions: an answer from an
        // earlier run must not mark this run's banner as loaded.
        if (Run() != run) return;
        if (answer.outcome == world::LoadOutcome::Fill) {
            {
                std::lock_guard lock(S().mutex);
                S().bannerLoaded = true;
                AdWorld::Instance().SetBannerLoaded(S().bannerId, true);
            }
            AdWorld::Instance().NoteLoaded(AdNetwork::OryxAds, AdFormat::Banner, placementId, true);
            if (loaded) loaded();
        } else {
            AdWorld::Instance().NoteError(AdNetwork::OryxAds, AdFormat::Banner, answer.error.message);
            if (error) error(answer.error.message);
        }
    });
}

void OryxAdsBannerAd::Show(const std::string& placementId, std::function<void()> clicked, std::function<void()> hidden,
                           std::function<void()> shown) {
    (void)clicked;  // the stand-in's banner is not clickable
    AdWorld::Instance().Record("oryxads.Banner.Show placement=" + placementId);
    int run = 0;
    {
        std::lock_guard lock(S().mutex);
        // Returns without calling shown or keeping hidden. The placement goes only into the
        // journal; the banner made visible is the one that State holds.
        if (!S().bannerLoaded) return;
        AdWorld::Instance().SetBannerVisible(S().bannerId, true);
        S().bannerHidden = std::move(hidden);
        run = S().run;
    }
    AdWorld::Instance().Post(AdNetwork::OryxAds, AdFormat::Banner, 0, [shown, run] {
        if (shown && Run() == run) shown();
    });
}

void OryxAdsBannerAd::Hide(bool destroy) {
    AdWorld::Instance().Record(std::string("oryxads.Banner.Hide destroy=") + (destroy ? "1" : "0"));
    std::function<void()> hidden;
    int run = 0;
    {
        std::lock_guard lock(S().mutex);
        if (!S().bannerId) return;
        AdWorld::Instance().SetBannerVisible(S().bannerId, false);
        // Without destroy the banner stays loaded, and Show can bring it back without a load.
        if (destroy) {
            AdWorld::Instance().RemoveBanner(S().bannerId);
            S().bannerId = 0;
            S().bannerLoaded = false;
        }
        hidden = std::move(S().bannerHidden);
        // A moved-from std::function is left in an unspecified state, so it is cleared by hand; a
        // second Hide then has nothing to call.
        S().bannerHidden = nullptr;
        run = S().run;
    }
    AdWorld::Instance().Post(AdNetwork::OryxAds, AdFormat::Banner, 0, [hidden, run] {
        if (hidden && Run() == run) hidden();
    });
}

}  // namespace sdk::oryxads
