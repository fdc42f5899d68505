#include "sdk/world/AdWorld.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/FrameHooks.h"
#include "engine/core/ProcessContext.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "engine/resources/JsonText.h"
#include "sdk/world/AdWorldOverlay.h"
#include "sdk/world/AdWorldReader.h"

namespace sdk::world {
namespace {

// Random streams, one per purpose, network and format, so that what one format draws does not
// shift what another gets when callbacks interleave differently.
enum StreamKind : std::uint64_t { LoadStream = 1, LatencyStream, ThreadStream, OpenStream };

std::uint64_t StreamId(StreamKind kind, int network, int format) {
    return (static_cast<std::uint64_t>(kind) << 16) | (static_cast<std::uint64_t>(network) << 8) |
           static_cast<std::uint64_t>(format & 0xff);
}
constexpr int NO_FORMAT = 0xff;
constexpr int CONSENT_NETWORK = 0x7f;

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

const char* STORED_CONSENT_FILE = "UmpConsent.json";
constexpr std::size_t MAX_JOURNAL = 20000;
const char* ANOTHER_AD_UP = "Another full-screen ad is already showing.";

std::string LoadedKey(AdNetwork n, AdFormat f, const std::string& label) {
    return std::string(NameOf(n)) + "|" + std::string(NameOf(f)) + "|" + label;
}

}  // namespace

AdWorld& AdWorld::Instance() {
    static AdWorld world;
    return world;
}

AdWorld::AdWorld() : _description(AdWorldDescription::Default()) {
#ifndef __EMSCRIPTEN__
    // The web build has one thread: "worker" callbacks run on the main thread (RunOnWorker).
    _worker = std::thread([this] { WorkerLoop(); });
#endif
    engine::FrameHooks::Add([this](engine::World& w) { Update(w.GetTime().realtimeSinceStartup); });
    AdWorldOverlay::Install();
    engine::ProcessContext::RegisterLayerState("sdk::world::AdWorld", [this] { ResetForTests(); });
}

AdWorld::~AdWorld() {
    {
        std::lock_guard lock(_workMutex);
        _stopWorker = true;
    }
    _workCv.notify_all();
    if (_worker.joinable()) _worker.join();
}

// --- Choosing the world ---------------------------------------------------------------------------

void AdWorld::SetDescription(AdWorldDescription description) {
    WaitWorkerIdle();
    std::vector<std::function<void()>> resets;
    {
        std::lock_guard lock(_mutex);
        StartRunLocked(std::move(description));
        for (auto& [id, l] : _runResetListeners) resets.push_back(l);
    }
    for (auto& r : resets) r();
}

void AdWorld::StartRunLocked(AdWorldDescription description) {
    _description = std::move(description);
    _pending.clear();
    _streams.clear();
    _sequencePos.clear();
    _shown.reset();
    _lastShow.reset();
    _showStarting = false;
    _banners.clear();
    _consentForm.reset();
    _inspector.reset();
    _loadedAds.clear();
    _lastErrors.clear();
    _consentText = "not asked yet";
    _storedConsent.reset();
}

bool AdWorld::Use(std::string_view nameOrFile) {
    std::string error;
    std::optional<AdWorldDescription> d = AdWorldReader::ReadNamedOrFile(nameOrFile, error);
    if (!d) {
        engine::Log::Error(error);
        return false;
    }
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
    std::vector<std::function<void()>> mainCalls, workerCalls;
    bool closeAd = false;
    std::optional<ConsentAnswer> autoAnswer;
    {
        std::lock_guard lock(_mutex);
        if (realNowSeconds < _now) {
            double shift = realNowSeconds - _now;
            for (Pending& p : _pending) p.due += shift;
            if (_shown) _shown->openedAt += shift;
            _consentFormShownAt += shift;
        }
        _now = realNowSeconds;
        if (_shown && _shown->closeAfterSeconds && _now + 1e-9 >= _shown->openedAt + *_shown->closeAfterSeconds)
            closeAd = true;
        if (_consentForm && _description.consent.answer && !_personAtScreen &&
            _now + 1e-9 >= _consentFormShownAt + _description.consent.answerAfterSeconds)
            autoAnswer = _description.consent.answer;
    }
    if (closeAd) CloseFullScreenAd();
    if (autoAnswer) AnswerConsentForm(*autoAnswer);
    {
        std::lock_guard lock(_mutex);
        std::vector<Pending> due;
        auto split = std::stable_partition(_pending.begin(), _pending.end(),
                                           [&](const Pending& p) { return p.due > _now + 1e-9; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(_pending.end()));
        _pending.erase(split, _pending.end());
        std::sort(due.begin(), due.end(),
                  [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
        for (Pending& p : due) (p.onWorker ? workerCalls : mainCalls).push_back(std::move(p.call));
    }
    if (!workerCalls.empty()) RunOnWorker(std::move(workerCalls));
    for (auto& call : mainCalls) call();
    std::vector<std::function<void()>> listeners;
    {
        std::lock_guard lock(_mutex);
        for (auto& [id, l] : _frameListeners) listeners.push_back(l);
    }
    for (auto& l : listeners) l();
}

double AdWorld::Now() const {
    std::lock_guard lock(_mutex);
    return _now;
}

std::size_t AdWorld::PendingCount() const {
    std::lock_guard lock(_mutex);
    return _pending.size();
}

int AdWorld::AddFrameListener(std::function<void()> listener) {
    std::lock_guard lock(_mutex);
    int id = _nextListenerId++;
    _frameListeners.emplace(id, std::move(listener));
    return id;
}

void AdWorld::RemoveFrameListener(int id) {
    std::lock_guard lock(_mutex);
    _frameListeners.erase(id);
}

int AdWorld::AddRunResetListener(std::function<void()> listener) {
    std::lock_guard lock(_mutex);
    int id = _nextListenerId++;
    _runResetListeners.emplace(id, std::move(listener));
    return id;
}

void AdWorld::RunOnWorker(std::vector<std::function<void()>> calls) {
#ifdef __EMSCRIPTEN__
    for (auto& c : calls) {
        try {
            c();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Exception in an SDK callback: ") + e.what());
        }
    }
    return;
#endif
    {
        std::lock_guard lock(_workMutex);
        for (auto& c : calls) _work.push_back(std::move(c));
    }
    _workCv.notify_one();
}

void AdWorld::WorkerLoop() {
    std::unique_lock lock(_workMutex);
    for (;;) {
        _workCv.wait(lock, [&] { return _stopWorker || !_work.empty(); });
        if (_work.empty()) return;  // stopping
        std::function<void()> call = std::move(_work.front());
        _work.pop_front();
        _workerBusy = true;
        lock.unlock();
        try {
            call();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Exception in an SDK callback on the worker thread: ") + e.what());
        }
        lock.lock();
        _workerBusy = false;
        ++_workerCalls;
        if (_work.empty()) _idleCv.notify_all();
    }
}

std::uint64_t AdWorld::WorkerCallCount() {
    std::lock_guard lock(_workMutex);
    return _workerCalls;
}

void AdWorld::WaitWorkerIdle() {
#ifdef __EMSCRIPTEN__
    return;
#endif
    if (std::this_thread::get_id() == _worker.get_id()) return;
    std::unique_lock lock(_workMutex);
    _idleCv.wait(lock, [&] { return _work.empty() && !_workerBusy; });
}

// --- What the stand-ins call -------------------------------------------------------------------------

double AdWorld::Uniform(std::uint64_t stream) {
    auto it = _streams.find(stream);
    if (it == _streams.end()) it = _streams.emplace(stream, std::mt19937_64(SplitMix(_description.seed ^ SplitMix(stream)))).first;
    // 53 random bits, the same on every platform (the standard distributions are not).
    return static_cast<double>(it->second() >> 11) * 0x1.0p-53;
}

bool AdWorld::ChooseWorker(CallbackThread thread, std::uint64_t stream) {
    switch (thread) {
        case CallbackThread::Main: return false;
        case CallbackThread::Worker: return true;
        case CallbackThread::Any: return Uniform(stream) < 0.5;
    }
    return false;
}

AdWorld::LoadAnswer AdWorld::NextLoad(AdNetwork network, AdFormat format) {
    std::lock_guard lock(_mutex);
    int n = static_cast<int>(network), f = static_cast<int>(format);
    const FormatBehaviour& b = _description.Format(network, format);
    LoadAnswer a;
    std::uint64_t stream = StreamId(LoadStream, n, f);
    switch (b.fill.kind) {
        case FillPlan::Kind::Always: a.outcome = LoadOutcome::Fill; break;
        case FillPlan::Kind::Never: a.outcome = LoadOutcome::NoFill; break;
        case FillPlan::Kind::Chance: a.outcome = Uniform(stream) < b.fill.chance ? LoadOutcome::Fill : LoadOutcome::NoFill; break;
        case FillPlan::Kind::Sequence: {
            std::size_t& pos = _sequencePos[{n, f}];
            a.outcome = b.fill.sequence.empty() ? LoadOutcome::Fill : b.fill.sequence[pos % b.fill.sequence.size()];
            ++pos;
            break;
        }
    }
    if (b.errorChance > 0 && Uniform(StreamId(OpenStream, n, f) ^ 0x8000) < b.errorChance) a.outcome = LoadOutcome::Error;
    if (a.outcome == LoadOutcome::Error) a.error = b.error;
    if (a.outcome == LoadOutcome::NoFill) a.error = b.noFillError;
    a.delaySeconds = b.latencySeconds;
    if (b.latencyJitterSeconds > 0) a.delaySeconds += Uniform(StreamId(LatencyStream, n, f)) * b.latencyJitterSeconds;
    return a;
}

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

void AdWorld::PostLocked(double delaySeconds, bool onWorker, std::function<void()> call) {
    if (!call) return;
    _pending.push_back(Pending{_now + std::max(0.0, delaySeconds), _nextSeq++, onWorker, std::move(call)});
}

bool AdWorld::ChooseWorkerFor(AdNetwork network, AdFormat format) {
    const NetworkBehaviour& n = _description.Network(network);
    return ChooseWorker(n.Format(format).thread.value_or(n.thread),
                        StreamId(ThreadStream, static_cast<int>(network), static_cast<int>(format)));
}

void AdWorld::Post(AdNetwork network, AdFormat format, double delaySeconds, std::function<void()> call) {
    std::lock_guard lock(_mutex);
    PostLocked(delaySeconds, ChooseWorkerFor(network, format), std::move(call));
}

void AdWorld::PostNetwork(AdNetwork network, double delaySeconds, std::function<void()> call) {
    std::lock_guard lock(_mutex);
    bool worker = ChooseWorker(_description.Network(network).thread,
                               StreamId(ThreadStream, static_cast<int>(network), NO_FORMAT));
    PostLocked(delaySeconds, worker, std::move(call));
}

void AdWorld::PostConsent(double delaySeconds, std::function<void()> call) {
    std::lock_guard lock(_mutex);
    bool worker = ChooseWorker(_description.consent.thread, StreamId(ThreadStream, CONSENT_NETWORK, NO_FORMAT));
    PostLocked(delaySeconds, worker, std::move(call));
}

void AdWorld::Record(std::string journalEntry) {
    std::lock_guard lock(_mutex);
    // A long session keeps its latest calls only.
    if (_journal.size() >= MAX_JOURNAL) _journal.erase(_journal.begin(), _journal.begin() + MAX_JOURNAL / 2);
    _journal.push_back(std::move(journalEntry));
}

void AdWorld::NoteLoaded(AdNetwork network, AdFormat format, const std::string& label, bool loaded) {
    std::lock_guard lock(_mutex);
    if (loaded)
        _loadedAds[LoadedKey(network, format, label)] = true;
    else
        _loadedAds.erase(LoadedKey(network, format, label));
}

void AdWorld::NoteError(AdNetwork network, AdFormat format, const std::string& text) {
    std::lock_guard lock(_mutex);
    auto& errors = _lastErrors[static_cast<int>(network)];
    errors.push_back(std::string(NameOf(format)) + ": " + text);
    if (errors.size() > 3) errors.erase(errors.begin());
}

void AdWorld::NoteConsent(std::string text) {
    std::lock_guard lock(_mutex);
    _consentText = std::move(text);
}

// --- Consent kept across runs ----------------------------------------------------------------------

std::optional<StoredConsent> AdWorld::ParseStoredConsent(std::string_view text) {
    engine::JsonError error;
    std::optional<nlohmann::json> doc = engine::JsonText::Parse(text, error);
    if (!doc || !doc->is_object()) return std::nullopt;
    auto it = doc->find("consent");
    if (it == doc->end() || !it->is_string()) return std::nullopt;
    if (*it == "consented") return StoredConsent::Consented;
    if (*it == "declined") return StoredConsent::Declined;
    return std::nullopt;
}

StoredConsent AdWorld::ReadStoredConsent() {
    {
        std::lock_guard lock(_mutex);
        if (_storedConsent) return *_storedConsent;
    }
    StoredConsent stored = StoredConsent::None;
    std::filesystem::path file = engine::Platform::PersistentDataPath() / STORED_CONSENT_FILE;
    std::ifstream in(file, std::ios::binary);
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        std::optional<StoredConsent> read = ParseStoredConsent(text.str());
        if (read)
            stored = *read;
        else
            engine::Log::Warning(file.string() + ": not a stored consent; asking again");
    }
    std::lock_guard lock(_mutex);
    _storedConsent = stored;
    return stored;
}

void AdWorld::WriteStoredConsent(StoredConsent consent) {
    std::filesystem::path file = engine::Platform::PersistentDataPath() / STORED_CONSENT_FILE;
    std::error_code ec;
    if (consent == StoredConsent::None) {
        std::filesystem::remove(file, ec);
    } else {
        const std::string text =
            nlohmann::json{{"consent", consent == StoredConsent::Consented ? "consented" : "declined"}}.dump();
        if (!engine::AtomicFile::Write(file, text).empty()) {
            engine::Log::Error("Consent could not be stored in " + file.string() + "; it holds for this run only");
        }
    }
    std::lock_guard lock(_mutex);
    _storedConsent = consent;
}

// --- On screen -----------------------------------------------------------------------------------------

void AdWorld::ShowFullScreen(FullScreenShow show) {
    std::lock_guard lock(_mutex);
    int n = static_cast<int>(show.network), f = static_cast<int>(show.format);
    const FormatBehaviour& b = _description.Format(show.network, show.format);
    bool worker = ChooseWorkerFor(show.network, show.format);
    bool fails = b.openFailureChance > 0 && Uniform(StreamId(OpenStream, n, f)) < b.openFailureChance;
    _lastShow = show;
    if (_scriptedShows) return;
    if (_shown || _showStarting || fails) {
        SdkError error = fails ? b.openError : SdkError{4, ANOTHER_AD_UP};
        auto failed = show.failedToOpen;
        if (failed) PostLocked(0, worker, [failed, error] { failed(error); });
        return;
    }
    ShownAd shown;
    shown.openedAt = _now;
    shown.durationSeconds = b.durationSeconds;
    shown.closeAfterSeconds = b.closeAfterSeconds;
    shown.reward = b.reward;
    shown.rewardDelaySeconds = b.rewardDelaySeconds;
    auto opened = show.opened;
    shown.show = std::move(show);
    _shown = std::move(shown);
    if (opened) PostLocked(0, worker, opened);
}

std::optional<AdWorld::FullScreenInfo> AdWorld::FullScreenAd() const {
    std::lock_guard lock(_mutex);
    if (!_shown) return std::nullopt;
    FullScreenInfo info;
    info.network = _shown->show.network;
    info.format = _shown->show.format;
    info.label = _shown->show.label;
    info.rewarded = _shown->show.rewarded;
    info.durationSeconds = _shown->durationSeconds;
    info.remainingSeconds = std::max(0.0, _shown->openedAt + _shown->durationSeconds - _now);
    return info;
}

void AdWorld::CloseFullScreenAd() {
    std::lock_guard lock(_mutex);
    CloseLocked();
}

void AdWorld::CloseLocked() {
    if (!_shown) return;
    ShownAd ad = std::move(*_shown);
    _shown.reset();
    bool watched = _now + 1e-9 >= ad.openedAt + ad.durationSeconds;
    AdNetwork network = ad.show.network;
    AdFormat format = ad.show.format;
    auto closed = ad.show.closed;
    auto earned = ad.show.earned;
    std::function<void()> close = closed ? std::function<void()>([closed, watched] { closed(watched); }) : nullptr;
    bool earns = ad.show.rewarded && watched && earned;
    if (earns && ad.reward == RewardTiming::BeforeClose) PostLocked(0, ChooseWorkerFor(network, format), earned);
    PostLocked(0, ChooseWorkerFor(network, format), close);
    if (earns && ad.reward == RewardTiming::AfterClose) PostLocked(0, ChooseWorkerFor(network, format), earned);
    if (earns && ad.reward == RewardTiming::AfterDelay)
        PostLocked(ad.rewardDelaySeconds, ChooseWorkerFor(network, format), earned);
}

int AdWorld::AddBanner(BannerPlacement placement) {
    std::lock_guard lock(_mutex);
    int id = _nextBannerId++;
    _banners[id] = BannerInfo{id, std::move(placement), false, false};
    return id;
}

void AdWorld::SetBannerLoaded(int id, bool loaded) {
    std::lock_guard lock(_mutex);
    if (auto it = _banners.find(id); it != _banners.end()) it->second.loaded = loaded;
}

void AdWorld::SetBannerVisible(int id, bool visible) {
    std::lock_guard lock(_mutex);
    if (auto it = _banners.find(id); it != _banners.end()) it->second.visible = visible;
}

void AdWorld::RemoveBanner(int id) {
    std::lock_guard lock(_mutex);
    _banners.erase(id);
}

std::vector<AdWorld::BannerInfo> AdWorld::Banners() const {
    std::lock_guard lock(_mutex);
    std::vector<BannerInfo> out;
    for (auto& [id, b] : _banners) out.push_back(b);
    return out;
}

std::vector<AdWorld::BannerInfo> AdWorld::VisibleBanners() const {
    std::vector<BannerInfo> out = Banners();
    std::erase_if(out, [](const BannerInfo& b) { return !(b.loaded && b.visible); });
    return out;
}

void AdWorld::ShowConsentForm(std::function<void(ConsentAnswer)> answered) {
    std::lock_guard lock(_mutex);
    _consentForm = std::move(answered);
    _consentFormShownAt = _now;
}

bool AdWorld::IsConsentFormUp() const {
    std::lock_guard lock(_mutex);
    return _consentForm.has_value();
}

void AdWorld::SetPersonAtScreen(bool present) {
    std::lock_guard lock(_mutex);
    _personAtScreen = present;
}

bool AdWorld::IsPersonAtScreen() const {
    std::lock_guard lock(_mutex);
    return _personAtScreen;
}

void AdWorld::AnswerConsentForm(ConsentAnswer answer) {
    std::function<void(ConsentAnswer)> answered;
    {
        std::lock_guard lock(_mutex);
        if (!_consentForm) return;
        answered = std::move(*_consentForm);
        _consentForm.reset();
    }
    if (answered) answered(answer);
}

void AdWorld::OpenInspector(std::function<void()> closed) {
    std::lock_guard lock(_mutex);
    _inspector = std::move(closed);
}

bool AdWorld::IsInspectorUp() const {
    std::lock_guard lock(_mutex);
    return _inspector.has_value();
}

void AdWorld::CloseInspector() {
    std::function<void()> closed;
    {
        std::lock_guard lock(_mutex);
        if (!_inspector) return;
        closed = std::move(*_inspector);
        _inspector.reset();
    }
    if (closed) closed();
}

std::vector<std::string> AdWorld::InspectorLines() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> lines;
    lines.push_back("Ad world: " + _description.name);
    for (int n = 0; n < AD_NETWORK_COUNT; ++n) {
        AdNetwork network = static_cast<AdNetwork>(n);
        std::string prefix = std::string(NameOf(network)) + "|";
        lines.push_back(std::string(AdWorldOverlay::NetworkTitle(network)) + ":");
        int loaded = 0;
        for (auto& [key, on] : _loadedAds) {
            if (key.rfind(prefix, 0) != 0) continue;
            std::string rest = key.substr(prefix.size());
            auto bar = rest.find('|');
            lines.push_back("  loaded " + rest.substr(0, bar) + " " + rest.substr(bar + 1));
            ++loaded;
        }
        if (loaded == 0) lines.push_back("  nothing loaded");
        if (auto it = _lastErrors.find(n); it != _lastErrors.end())
            for (const std::string& e : it->second) lines.push_back("  error " + e);
    }
    lines.push_back("Consent: " + _consentText);
    return lines;
}

bool AdWorld::IsModalUp() const {
    std::lock_guard lock(_mutex);
    return _shown.has_value() || _consentForm.has_value() || _inspector.has_value();
}

bool AdWorld::TapScreen(float x, float y) { return AdWorldOverlay::Tap(engine::Vector2(x, y)); }

// --- Test API -----------------------------------------------------------------------------------------

void AdWorld::ResetForTests() {
    SetDescription(AdWorldDescription::Default());
    std::lock_guard lock(_mutex);
    _personAtScreen = false;
    _journal.clear();
    _now = 0;
    _nextSeq = 1;
    _scriptedShows = false;
}

void AdWorld::SetScriptedShows(bool scripted) {
    std::lock_guard lock(_mutex);
    _scriptedShows = scripted;
}

namespace {

template <class F>
std::function<void()> Bind(F f) {
    return f ? std::function<void()>(std::move(f)) : nullptr;
}

}  // namespace

void AdWorld::RaiseOpened(double delaySeconds) {
    std::lock_guard lock(_mutex);
    if (!_lastShow) return;
    bool worker = ChooseWorkerFor(_lastShow->network, _lastShow->format);
    PostLocked(delaySeconds, worker, Bind(_lastShow->opened));
}

void AdWorld::RaiseFailedToOpen(SdkError error, double delaySeconds) {
    std::lock_guard lock(_mutex);
    if (!_lastShow || !_lastShow->failedToOpen) return;
    bool worker = ChooseWorkerFor(_lastShow->network, _lastShow->format);
    auto failed = _lastShow->failedToOpen;
    PostLocked(delaySeconds, worker, [failed, error] { failed(error); });
}

void AdWorld::RaiseEarned(double delaySeconds) {
    std::lock_guard lock(_mutex);
    if (!_lastShow) return;
    bool worker = ChooseWorkerFor(_lastShow->network, _lastShow->format);
    PostLocked(delaySeconds, worker, Bind(_lastShow->earned));
}

void AdWorld::RaiseClosed(bool watchedToEnd, double delaySeconds) {
    std::lock_guard lock(_mutex);
    if (!_lastShow || !_lastShow->closed) return;
    bool worker = ChooseWorkerFor(_lastShow->network, _lastShow->format);
    auto closed = _lastShow->closed;
    PostLocked(delaySeconds, worker, [closed, watchedToEnd] { closed(watchedToEnd); });
}

std::vector<std::string> AdWorld::Journal() const {
    std::lock_guard lock(_mutex);
    return _journal;
}

void AdWorld::ClearJournal() {
    std::lock_guard lock(_mutex);
    _journal.clear();
}

}  // namespace sdk::world
