#pragma once
// The simulated ad world behind the four SDK stand-ins (sdk/gma, sdk/ump, sdk/kidoz, sdk/oryxads):
// one process-wide object that decides, from an AdWorldDescription and its seed, how every load,
// show, start-up and consent step of the SDKs turns out, and delivers their callbacks later, on
// the thread the world says. It lives for the process.
//
// Sections: choosing the world; time and delivery; what the stand-ins call; full-screen ads,
// banners and the consent form on screen; test API.
//
// How tests drive it:
// - ResetForTests(), which the process context (engine::ProcessContext; test::FreshProcess in
//   tests) calls when it is made, restarted and destroyed: the default world,
//   nothing pending, every SDK as in a fresh process, the journal empty. Stored consent on disk
//   stays (it survives runs); ump::ConsentInformation::Reset() forgets it.
// - SetDescription(d) chooses a world in code (start from AdWorldDescription::Default()); Use("flaky")
//   a shipped one.
// - Time: the world runs on the engine's real clock (realtimeSinceStartup). Each engine::World::Step
//   calls Update at the start of the frame (an engine frame hook), so a test with a ManualClock or
//   world.Step(dt) moves the ad world too; callbacks due by then are delivered in that frame.
//   Update(now) can also be called directly without an engine world.
// - Worker-thread callbacks run on the world's own worker thread; WaitWorkerIdle() returns once
//   every callback handed to it has finished (the main-thread executor's queue then holds what
//   they posted).
// - CloseFullScreenAd() is the close button of the ad on screen (no reward before the countdown
//   has run out); AnswerConsentForm(answer) answers the consent form; CloseInspector() closes the
//   ad inspector. TapScreen(x, y) taps at device pixels (top-left origin) as a finger would.
// - RaiseOpened / RaiseFailedToOpen / RaiseEarned / RaiseClosed replay the last show's SDK events
//   at chosen moments (duplicate closes, late rewards) for tests of odd orderings; after
//   SetScriptedShows(true) a show raises nothing by itself and those calls are its only events.
// - Journal() lists the SDK calls made (the latest 10 000 or more) ("gma.InterstitialAd.Load unit=... extras=npa=1"), for
//   checking what the program asked for.
//
// Its jobs are classes of their own, which it holds and forwards to: the scheduler (time, pending
// calls, random streams), the worker thread, the screen state, the stored consent and the journal.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/world/AdWorldConsentStore.h"
#include "sdk/world/AdWorldDescription.h"
#include "sdk/world/AdWorldJournal.h"
#include "sdk/world/AdWorldScheduler.h"
#include "sdk/world/AdWorldScreen.h"
#include "sdk/world/AdWorldWorker.h"

namespace sdk::world {

class AdWorld {
public:
    static AdWorld& Instance();

    // --- Choosing the world ---------------------------------------------------------------------
    // Starts a new run of this world: every SDK as in a fresh process, nothing pending, the random
    // streams seeded afresh, nothing on screen. The stored consent stays.
    void SetDescription(AdWorldDescription description);
    // A shipped world by name or a world file (AdWorldReader::ReadNamedOrFile). False, with an
    // error line, when it cannot be read; the current world stays.
    bool Use(std::string_view nameOrFile);
    AdWorldDescription Description() const;

    // --- Time and delivery ------------------------------------------------------------------------
    // Main thread, once per frame, with the real clock in seconds: delivers the callbacks that are
    // due (main-thread ones here, in order; worker ones handed to the worker), and plays the
    // simulated player (closing ads, answering the consent form). A clock that went back (a new
    // engine world) moves everything pending back by the same amount.
    void Update(double realNowSeconds);
    double Now() const;
    void WaitWorkerIdle();
    // Callbacks the worker thread has run since the process began.
    std::uint64_t WorkerCallCount();
    std::size_t PendingCount() const;
    // Main thread: called at the end of every Update (the stand-ins' per-frame polls), with the
    // rule of every engine Event. Id for RemoveFrameListener.
    engine::ListenerId AddFrameListener(std::function<void()> listener);
    void RemoveFrameListener(engine::ListenerId id);
    // Main thread: called when a new run starts (SetDescription, ResetForTests), so that the
    // stand-ins forget their state.
    engine::ListenerId AddRunResetListener(std::function<void()> listener);
    void RemoveRunResetListener(engine::ListenerId id);

    // --- What the stand-ins call (any thread) -----------------------------------------------------
    struct LoadAnswer {
        LoadOutcome outcome = LoadOutcome::Fill;
        SdkError error;             // NoFill and Error: what the SDK reports
        double delaySeconds = 0;    // when the answer comes
    };
    LoadAnswer NextLoad(AdNetwork network, AdFormat format);
    NetworkBehaviour Network(AdNetwork network) const;
    FormatBehaviour Format(AdNetwork network, AdFormat format) const;
    ConsentBehaviour Consent() const;
    // Runs `call` `delaySeconds` from now on the thread of that network's format.
    void Post(AdNetwork network, AdFormat format, double delaySeconds, std::function<void()> call);
    // On the network's own thread (start-up callbacks).
    void PostNetwork(AdNetwork network, double delaySeconds, std::function<void()> call);
    void PostConsent(double delaySeconds, std::function<void()> call);
    void Record(std::string journalEntry);
    // For the inspector: an ad of this network and format that is loaded and not yet shown.
    void NoteLoaded(AdNetwork network, AdFormat format, const std::string& label, bool loaded);
    void NoteError(AdNetwork network, AdFormat format, const std::string& text);
    // Text of a consent state for the inspector, set by the UMP stand-in.
    void NoteConsent(std::string text);

    // --- Consent kept across runs ---------------------------------------------------------------
    // Read from the data folder on first use in a run (main thread).
    StoredConsent ReadStoredConsent();
    // Kept on disk for the next run; a write that fails is logged and holds for this run only.
    void WriteStoredConsent(StoredConsent consent);
    // The stored file's text; nothing when it is not a stored consent.
    static std::optional<StoredConsent> ParseStoredConsent(std::string_view text);

    // --- On screen ----------------------------------------------------------------------------------
    using FullScreenShow = AdWorldScreen::FullScreenShow;
    // The ad opens on the next delivery, or fails to open (the world's chance, or another ad is
    // up). Callbacks come on the format's thread.
    void ShowFullScreen(FullScreenShow show);

    using FullScreenInfo = AdWorldScreen::FullScreenInfo;
    std::optional<FullScreenInfo> FullScreenAd() const;
    // The close button: the ad goes, `closed` follows, and a rewarded ad watched to the end earns.
    void CloseFullScreenAd();

    using BannerPlacement = AdWorldScreen::BannerPlacement;
    using BannerInfo = AdWorldScreen::BannerInfo;
    int AddBanner(BannerPlacement placement);
    void SetBannerLoaded(int id, bool loaded);
    void SetBannerVisible(int id, bool visible);
    void RemoveBanner(int id);
    std::vector<BannerInfo> Banners() const;
    // Banners that are loaded and visible, in the order they were added.
    std::vector<BannerInfo> VisibleBanners() const;

    // The consent form covers the screen until it is answered; `answered` runs on the main
    // thread at that moment (before the SDK's dismissal callback).
    void ShowConsentForm(std::function<void(ConsentAnswer)> answered);
    // A person watches the screen (a window): the consent form waits for their own answer, since
    // a stored choice nobody made would be false. The world's simulated answer is for runs that
    // nobody watches (headless runs, tests). Kept across worlds; off after ResetForTests.
    void SetPersonAtScreen(bool present);
    bool IsPersonAtScreen() const;
    bool IsConsentFormUp() const;
    void AnswerConsentForm(ConsentAnswer answer);

    // The ad inspector screen; `closed` runs on the main thread when it is closed.
    void OpenInspector(std::function<void()> closed);
    bool IsInspectorUp() const;
    void CloseInspector();
    // The lines the inspector shows: per network its loaded ads and last errors, then consent.
    std::vector<std::string> InspectorLines() const;

    // A tap at device pixels, top-left origin, on whatever is on screen. True when something
    // modal was up and took it.
    bool TapScreen(float x, float y);
    // Something modal (ad, consent form, inspector) is up and takes the input.
    bool IsModalUp() const;

    // --- Test API -----------------------------------------------------------------------------------
    void ResetForTests();
    // The last full-screen show's callbacks once more, in any order a test wants, `delaySeconds`
    // from now on that format's thread (as a misbehaving SDK would: a duplicate close, a late or
    // missing reward, an opened after the close). Nothing when no show was made in this run.
    // With the format's reward set to Never, a test places the reward event itself.
    void RaiseOpened(double delaySeconds = 0);
    void RaiseFailedToOpen(SdkError error, double delaySeconds = 0);
    void RaiseEarned(double delaySeconds = 0);
    void RaiseClosed(bool watchedToEnd, double delaySeconds = 0);
    // From now until ResetForTests, a full-screen show puts nothing on screen and raises nothing by
    // itself: the test places every event of it with the Raise… calls.
    void SetScriptedShows(bool scripted);
    std::vector<std::string> Journal() const;
    void ClearJournal();

    ~AdWorld();
    AdWorld(const AdWorld&) = delete;
    AdWorld& operator=(const AdWorld&) = delete;

private:
    AdWorld();

    void StartRunLocked(AdWorldDescription description);

    // Guards the description, the scheduler and the screen, which the stand-ins reach from any
    // thread; the other parts keep their own locks.
    mutable std::mutex _mutex;
    AdWorldDescription _description;
    AdWorldScheduler _scheduler;
    AdWorldScreen _screen;
    AdWorldConsentStore _storedConsent;
    AdWorldJournal _journal;
    // Main thread only, like every engine Event; raised outside the lock.
    engine::Event<> _frameListeners;
    engine::Event<> _runResetListeners;
    // Last, so that it stops first: its callbacks may still reach the rest.
    AdWorldWorker _worker;
};

}  // namespace sdk::world
