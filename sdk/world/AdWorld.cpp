#include "sdk/world/AdWorld.h"

#include <algorithm>

#include "engine/core/FrameHooks.h"
#include "engine/core/ProcessContext.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "sdk/world/AdWorldOverlay.h"
#include "sdk/world/AdWorldReader.h"

namespace sdk::world {
namespace {

using Streams = AdWorldScheduler;

// These fill the format and network places of a stream id for calls that belong to no format, or
// to consent instead of a network. They must differ from the real enum values, or the thread
// choices would share a stream.
constexpr int NO_FORMAT = 0xff;
constexpr int CONSENT_NETWORK = 0x7f;

}  // namespace

// Constructed on first use; the language makes that initialization thread-safe.
AdWorld& AdWorld::Instance() {
    static AdWorld world;
    return world;
}

// The description must be set before the scheduler takes its seed. The frame hook and the reset
// callback both capture this, which works because the instance is a function-local static.
AdWorld::AdWorld() : _description(AdWorldDescription::Default()) {
    _scheduler.StartRun(_description.seed);
    engine::FrameHooks::Add([this](engine::World& w) { Update(w.GetTime().realtimeSinceStartup); });
    AdWorldOverlay::Install();
    engine::ProcessContext::RegisterLayerState("sdk::world::AdWorld", [this] { ResetForTests(); });
}

AdWorld::~AdWorld() = default;

// --- Choosing the world ---------------------------------------------------------------------------

void AdWorld::SetDescription(AdWorldDescription description) {
    // The wait comes before the lock: a worker call still running may need _mutex to finish, and
    // waiting with it held would deadlock. It also lets calls already handed to the worker end
    // before the description changes.
    WaitWorkerIdle();
    {
        std::lock_guard lock(_mutex);
        StartRunLocked(std::move(description));
    }
    // Run unlocked, because listeners may use the world; by now they see the new description.
    _runResetListeners.Invoke();
}

// The caller holds _mutex. The seed is read from the member, since the parameter has been moved
// from.
void AdWorld::StartRunLocked(AdWorldDescription description) {
    _description = std::move(description);
    _scheduler.StartRun(_description.seed);
    _screen.StartRun();
    _journal.ForgetNotes();
    _storedConsent.Forget();
}

// When reading fails, the error is logged and the current run goes on untouched.
bool AdWorld::Use(std::string_view nameOrFile) {
    std::string error;
    std::optional<AdWorldDescription> d = AdWorldReader::ReadNamedOrFile(nameOrFile, error);
    if (!d) {
        engine::Log::Error(error);
        return false;
    }
    // Logged before the description is moved away on the next line.
    engine::Log::Info("Ad world: " + d->name);
    SetDescription(std::move(*d));
    return true;
}

AdWorldDescription AdWorld::Description() const {
    std::lock_guard lock(_mutex);
    return _description;
}

// --- Time and delivery ------------------------------------------------------------------------------

void AdWorld::Update(double realNowSeconds) {
    // Decisions are made under the lock and kept in locals, because CloseFullScreenAd and
    // AnswerConsentForm lock _mutex themselves.
    bool closeAd = false;
    std::optional<ConsentAnswer> autoAnswer;
    {
        std::lock_guard lock(_mutex);
        // When the scheduler reports a backward shift, the screen's times move by the same amount
        // to stay in step with its clock.
        if (double shift = _scheduler.Advance(realNowSeconds); shift < 0) _screen.Shift(shift);
        closeAd = _screen.IsCloseDue(_scheduler.Now());
        autoAnswer = _screen.ConsentAnswerDue(_scheduler.Now(), _description.consent);
    }
    if (closeAd) CloseFullScreenAd();
    if (autoAnswer) AnswerConsentForm(*autoAnswer);
    // Collected after the ad and the form are dealt with, so whatever those steps schedule is
    // already queued.
    AdWorldScheduler::Due due;
    {
        std::lock_guard lock(_mutex);
        due = _scheduler.TakeDue();
    }
    // Both batches run without the lock, so a call may post or show something. A call posted from
    // the main batch waits for the next Update at the earliest, even with no delay, because this
    // frame's batch is already fixed. Frame listeners come last and see the effects of the main
    // calls.
    if (!due.worker.empty()) _worker.Run(std::move(due.worker));
    for (auto& call : due.main) call();
    _frameListeners.Invoke();
}

double AdWorld::Now() const {
    std::lock_guard lock(_mutex);
    return _scheduler.Now();
}

std::size_t AdWorld::PendingCount() const {
    std::lock_guard lock(_mutex);
    return _scheduler.PendingCount();
}

engine::ListenerId AdWorld::AddFrameListener(std::function<void()> listener) {
    return _frameListeners.AddListener(std::move(listener));
}

void AdWorld::RemoveFrameListener(engine::ListenerId id) { _frameListeners.RemoveListener(id); }

// Listeners run on the thread that calls SetDescription, which includes Use and ResetForTests.
engine::ListenerId AdWorld::AddRunResetListener(std::function<void()> listener) {
    return _runResetListeners.AddListener(std::move(listener));
}

void AdWorld::RemoveRunResetListener(engine::ListenerId id) { _runResetListeners.RemoveListener(id); }

std::uint64_t AdWorld::WorkerCallCount() { return _worker.CallCount(); }

// Must not be called with _mutex held, since a pending worker call may need it.
void AdWorld::WaitWorkerIdle() { _worker.WaitIdle(); }

// --- What the stand-ins call -------------------------------------------------------------------------

AdWorld::LoadAnswer AdWorld::NextLoad(AdNetwork network, AdFormat format) {
    // Call this once per load: it advances the random streams and the sequence position, so an
    // extra call changes later answers.
    std::lock_guard lock(_mutex);
    int n = static_cast<int>(network), f = static_cast<int>(format);
    const FormatBehaviour& b = _description.Format(network, format);
    LoadAnswer a;
    // The id is made from the network and the format, so loads of one pair do not use up the draws
    // of another.
    std::uint64_t stream = Streams::StreamId(Streams::LoadStream, n, f);
    switch (b.fill.kind) {
        case FillPlan::Kind::Always: a.outcome = LoadOutcome::Fill; break;
        case FillPlan::Kind::Never: a.outcome = LoadOutcome::NoFill; break;
        case FillPlan::Kind::Chance:
            // With chance 0.3, a draw of 0.29 fills and a draw of 0.3 does not.
            a.outcome = _scheduler.Uniform(stream) < b.fill.chance ? LoadOutcome::Fill : LoadOutcome::NoFill;
            break;
        case FillPlan::Kind::Sequence: {
            std::size_t pos = _scheduler.NextSequencePos(n, f);
            // The sequence repeats: with three entries, position 3 wraps to entry 0. The empty
            // test also keeps the modulo from dividing by zero.
            a.outcome = b.fill.sequence.empty() ? LoadOutcome::Fill : b.fill.sequence[pos % b.fill.sequence.size()];
            break;
        }
    }
    // An error overrides the fill plan, whose draw or sequence step is used up all the same. The
    // xor gives this draw a stream id of its own, and a zero errorChance draws nothing.
    if (b.errorChance > 0 && _scheduler.Uniform(Streams::StreamId(Streams::OpenStream, n, f) ^ 0x8000) < b.errorChance)
        a.outcome = LoadOutcome::Error;
    // Tests the outcome rather than the draw above, because a sequence can hold an Error entry
    // too.
    if (a.outcome == LoadOutcome::Error) a.error = b.error;
    if (a.outcome == LoadOutcome::NoFill) a.error = b.noFillError;
    a.delaySeconds = b.latencySeconds;
    // Jitter only adds time: latency 1, jitter 0.5 and a draw of 0.4 give 1.2 seconds.
    if (b.latencyJitterSeconds > 0)
        a.delaySeconds += _scheduler.Uniform(Streams::StreamId(Streams::LatencyStream, n, f)) * b.latencyJitterSeconds;
    return a;
}

// Returned by value, so a caller's copy stays the same when the description is replaced.
NetworkBehaviour AdWorld::Network(AdNetwork network) const {
    std::lock_guard lock(_mutex);
    return _description.Network(network);
}

FormatBehaviour AdWorld::Format(AdNetwork network, AdFormat format) const {
    std::lock_guard lock(_mutex);
    return _description.Format(network, format);
}

ConsentBehaviour AdWorld::Consent() const {
    std::lock_guard lock(_mutex);
    return _description.consent;
}

// The thread is chosen now, at posting, not when the call falls due.
void AdWorld::Post(AdNetwork network, AdFormat format, double delaySeconds, std::function<void()> call) {
    std::lock_guard lock(_mutex);
    _scheduler.Post(delaySeconds, _scheduler.ChooseWorkerFor(_description, network, format), std::move(call));
}

// Uses the network's own thread setting in place of a format's, for calls such as start-up events.
void AdWorld::PostNetwork(AdNetwork network, double delaySeconds, std::function<void()> call) {
    std::lock_guard lock(_mutex);
    bool worker = _scheduler.ChooseWorker(_description.Network(network).thread,
                                          Streams::StreamId(Streams::ThreadStream, static_cast<int>(network), NO_FORMAT));
    _scheduler.Post(delaySeconds, worker, std::move(call));
}

void AdWorld::PostConsent(double delaySeconds, std::function<void()> call) {
    std::lock_guard lock(_mutex);
    bool worker = _scheduler.ChooseWorker(_description.consent.thread,
                                          Streams::StreamId(Streams::ThreadStream, CONSENT_NETWORK, NO_FORMAT));
    _scheduler.Post(delaySeconds, worker, std::move(call));
}

void AdWorld::Record(std::string journalEntry) { _journal.Record(std::move(journalEntry)); }

void AdWorld::NoteLoaded(AdNetwork network, AdFormat format, const std::string& label, bool loaded) {
    _journal.NoteLoaded(network, format, label, loaded);
}

void AdWorld::NoteError(AdNetwork network, AdFormat format, const std::string& text) {
    _journal.NoteError(network, format, text);
}

// The UMP code calls this with its state mutex held, so nothing here may wait for code that needs
// that mutex.
void AdWorld::NoteConsent(std::string text) { _journal.NoteConsent(std::move(text)); }

// --- Consent kept across runs ----------------------------------------------------------------------

std::optional<StoredConsent> AdWorld::ParseStoredConsent(std::string_view text) {
    return AdWorldConsentStore::Parse(text);
}

StoredConsent AdWorld::ReadStoredConsent() { return _storedConsent.Read(); }

void AdWorld::WriteStoredConsent(StoredConsent consent) { _storedConsent.Write(consent); }

// --- On screen -----------------------------------------------------------------------------------------

void AdWorld::ShowFullScreen(FullScreenShow show) {
    // The screen is handed the scheduler and the description, both guarded by _mutex, so the lock
    // must cover the whole call.
    std::lock_guard lock(_mutex);
    _screen.ShowFullScreen(std::move(show), _scheduler, _description);
}

std::optional<AdWorld::FullScreenInfo> AdWorld::FullScreenAd() const {
    std::lock_guard lock(_mutex);
    return _screen.FullScreenAd(_scheduler.Now());
}

void AdWorld::CloseFullScreenAd() {
    std::lock_guard lock(_mutex);
    _screen.CloseFullScreenAd(_scheduler, _description);
}

// The returned id is the handle for the loaded, visible and remove calls below.
int AdWorld::AddBanner(BannerPlacement placement) {
    std::lock_guard lock(_mutex);
    return _screen.AddBanner(std::move(placement));
}

void AdWorld::SetBannerLoaded(int id, bool loaded) {
    std::lock_guard lock(_mutex);
    _screen.SetBannerLoaded(id, loaded);
}

void AdWorld::SetBannerVisible(int id, bool visible) {
    std::lock_guard lock(_mutex);
    _screen.SetBannerVisible(id, visible);
}

void AdWorld::RemoveBanner(int id) {
    std::lock_guard lock(_mutex);
    _screen.RemoveBanner(id);
}

std::vector<AdWorld::BannerInfo> AdWorld::Banners() const {
    std::lock_guard lock(_mutex);
    return _screen.Banners();
}

std::vector<AdWorld::BannerInfo> AdWorld::VisibleBanners() const {
    std::vector<BannerInfo> out = Banners();
    // A banner needs both flags: one that is loaded but hidden is dropped. Banners() has already
    // released the lock, and the filter works on a private copy.
    std::erase_if(out, [](const BannerInfo& b) { return !(b.loaded && b.visible); });
    return out;
}

void AdWorld::ShowConsentForm(std::function<void(ConsentAnswer)> answered) {
    std::lock_guard lock(_mutex);
    // The current scheduler time goes along, the same clock Update later uses to decide whether a
    // simulated answer is due.
    _screen.ShowConsentForm(std::move(answered), _scheduler.Now());
}

bool AdWorld::IsConsentFormUp() const {
    std::lock_guard lock(_mutex);
    return _screen.IsConsentFormUp();
}

void AdWorld::SetPersonAtScreen(bool present) {
    std::lock_guard lock(_mutex);
    _screen.SetPersonAtScreen(present);
}

bool AdWorld::IsPersonAtScreen() const {
    std::lock_guard lock(_mutex);
    return _screen.IsPersonAtScreen();
}

void AdWorld::AnswerConsentForm(ConsentAnswer answer) {
    std::function<void(ConsentAnswer)> answered;
    {
        std::lock_guard lock(_mutex);
        // Taken under the lock but called after it, because the answer handler may use the world
        // again. With no form up there is no handler and nothing happens.
        answered = _screen.TakeConsentForm();
    }
    if (answered) answered(answer);
}

void AdWorld::OpenInspector(std::function<void()> closed) {
    std::lock_guard lock(_mutex);
    _screen.OpenInspector(std::move(closed));
}

bool AdWorld::IsInspectorUp() const {
    std::lock_guard lock(_mutex);
    return _screen.IsInspectorUp();
}

void AdWorld::CloseInspector() {
    std::function<void()> closed;
    {
        std::lock_guard lock(_mutex);
        // Same pattern as the consent form: take under the lock, call outside it.
        closed = _screen.TakeInspector();
    }
    if (closed) closed();
}

std::vector<std::string> AdWorld::InspectorLines() const {
    // The lock is for the description's name, which a new run would replace.
    std::lock_guard lock(_mutex);
    return _journal.InspectorLines(_description.name, &AdWorldOverlay::NetworkTitle);
}

bool AdWorld::IsModalUp() const {
    std::lock_guard lock(_mutex);
    return _screen.IsModalUp();
}

// Passed on without _mutex, so the overlay can call the locking methods here.
bool AdWorld::TapScreen(float x, float y) { return AdWorldOverlay::Tap(engine::Vector2(x, y)); }

// --- Test API -----------------------------------------------------------------------------------------

void AdWorld::ResetForTests() {
    // Goes first and outside the lock, since it locks _mutex itself. The journal is cleared
    // afterwards, so entries written by finishing worker calls or reset listeners go too.
    SetDescription(AdWorldDescription::Default());
    _journal.Clear();
    std::lock_guard lock(_mutex);
    _screen.SetPersonAtScreen(false);
    _scheduler.ResetClock();
    _screen.SetScriptedShows(false);
}

void AdWorld::SetScriptedShows(bool scripted) {
    std::lock_guard lock(_mutex);
    _screen.SetScriptedShows(scripted);
}

// A test picks the moment through delaySeconds, counted on the scheduler's clock, so time has to
// be stepped for a delayed event to arrive.
void AdWorld::RaiseOpened(double delaySeconds) {
    std::lock_guard lock(_mutex);
    _screen.RaiseOpened(delaySeconds, _scheduler, _description);
}

void AdWorld::RaiseFailedToOpen(SdkError error, double delaySeconds) {
    std::lock_guard lock(_mutex);
    _screen.RaiseFailedToOpen(std::move(error), delaySeconds, _scheduler, _description);
}

void AdWorld::RaiseEarned(double delaySeconds) {
    std::lock_guard lock(_mutex);
    _screen.RaiseEarned(delaySeconds, _scheduler, _description);
}

void AdWorld::RaiseClosed(bool watchedToEnd, double delaySeconds) {
    std::lock_guard lock(_mutex);
    _screen.RaiseClosed(watchedToEnd, delaySeconds, _scheduler, _description);
}

std::vector<std::string> AdWorld::Journal() const { return _journal.Entries(); }

void AdWorld::ClearJournal() { _journal.Clear(); }

}  // namespace sdk::world
