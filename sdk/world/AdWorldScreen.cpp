/*
 * Keeps what covers the device's screen and answers questions about it against the clock time
 * passed in. A full-screen request goes into _lastShow and, once it opens, also into _shown with
 * its timing taken from the description. Its callbacks are posted to the scheduler, not called
 * here; the Raise calls post those of _lastShow and leave _shown alone. For the consent form and
 * the inspector a filled optional means "up", and the Take calls empty it and hand the callback to
 * the caller.
 */
#include "sdk/world/AdWorldScreen.h"

#include <algorithm>
#include <utility>

namespace sdk::world {
namespace {

const char* ANOTHER_AD_UP = "Another full-screen ad is already showing.";

// Keeps an empty callable empty, so that Post drops it.
template <class F>
std::function<void()> Bind(F f) {
    return f ? std::function<void()>(std::move(f)) : nullptr;
}

}  // namespace

// Drops pending callbacks uncalled. _nextBannerId goes on counting, so an id from an earlier run
// cannot hit a new banner.
void AdWorldScreen::StartRun() {
    _shown.reset();
    _lastShow.reset();
    _banners.clear();
    _consentForm.reset();
    _inspector.reset();
}

// Keeps elapsed time unchanged: an ad opened at 100, with a shift of -40, counts as opened at 60.
void AdWorldScreen::Shift(double shift) {
    if (_shown) _shown->openedAt += shift;
    _consentFormShownAt += shift;
}

// --- Full-screen ad --------------------------------------------------------------------------------

void AdWorldScreen::ShowFullScreen(FullScreenShow show, AdWorldScheduler& scheduler,
                                   const AdWorldDescription& description) {
    int n = static_cast<int>(show.network), f = static_cast<int>(show.format);
    const FormatBehaviour& b = description.Format(show.network, show.format);
    bool worker = scheduler.ChooseWorkerFor(description, show.network, show.format);
    // A chance of 0 takes no draw from the open stream. With 0.25, a draw of 0.1 fails and one of
    // 0.25 opens.
    bool fails = b.openFailureChance > 0 &&
                 scheduler.Uniform(AdWorldScheduler::StreamId(AdWorldScheduler::OpenStream, n, f)) < b.openFailureChance;
    // Stored before any outcome is known, so the Raise calls also reach a scripted or refused
    // show.
    _lastShow = show;
    if (_scriptedShows) return;
    if (_shown || fails) {
        // When both reasons apply, the description's error wins over "already showing". The ad
        // that is up stays as it is.
        SdkError error = fails ? b.openError : SdkError{4, ANOTHER_AD_UP};
        auto failed = show.failedToOpen;
        if (failed) scheduler.Post(0, worker, [failed, error] { failed(error); });
        return;
    }
    ShownAd shown;
    shown.openedAt = scheduler.Now();
    shown.durationSeconds = b.durationSeconds;
    shown.closeAfterSeconds = b.closeAfterSeconds;
    shown.reward = b.reward;
    shown.rewardDelaySeconds = b.rewardDelaySeconds;
    // Copied first, because the next line moves `show` away.
    auto opened = show.opened;
    shown.show = std::move(show);
    _shown = std::move(shown);
    if (opened) scheduler.Post(0, worker, opened);
}

std::optional<AdWorldScreen::FullScreenInfo> AdWorldScreen::FullScreenAd(double now) const {
    if (!_shown) return std::nullopt;
    FullScreenInfo info;
    info.network = _shown->show.network;
    info.format = _shown->show.format;
    info.label = _shown->show.label;
    info.rewarded = _shown->show.rewarded;
    info.durationSeconds = _shown->durationSeconds;
    // Opened at 10 for 30 seconds: 15 remain at 25, and 0 from 40 on.
    info.remainingSeconds = std::max(0.0, _shown->openedAt + _shown->durationSeconds - now);
    return info;
}

// Empties _shown first, so a second call finds nothing and each shown ad posts its close once. The
// thread is chosen anew for every callback, so reward and close may run on different ones.
void AdWorldScreen::CloseFullScreenAd(AdWorldScheduler& scheduler, const AdWorldDescription& description) {
    if (!_shown) return;
    ShownAd ad = std::move(*_shown);
    _shown.reset();
    // The small tolerance keeps rounding in the sum from turning a close exactly at the end into
    // an unwatched one.
    bool watched = scheduler.Now() + 1e-9 >= ad.openedAt + ad.durationSeconds;
    AdNetwork network = ad.show.network;
    AdFormat format = ad.show.format;
    auto closed = ad.show.closed;
    auto earned = ad.show.earned;
    std::function<void()> close = closed ? std::function<void()>([closed, watched] { closed(watched); }) : nullptr;
    bool earns = ad.show.rewarded && watched && earned;
    auto worker = [&] { return scheduler.ChooseWorkerFor(description, network, format); };
    if (earns && ad.reward == RewardTiming::BeforeClose) scheduler.Post(0, worker(), earned);
    scheduler.Post(0, worker(), close);
    if (earns && ad.reward == RewardTiming::AfterClose) scheduler.Post(0, worker(), earned);
    if (earns && ad.reward == RewardTiming::AfterDelay) scheduler.Post(ad.rewardDelaySeconds, worker(), earned);
}

// Only reports, and stays false for an ad without closeAfterSeconds; the caller does the closing.
bool AdWorldScreen::IsCloseDue(double now) const {
    return _shown && _shown->closeAfterSeconds && now + 1e-9 >= _shown->openedAt + *_shown->closeAfterSeconds;
}

void AdWorldScreen::RaiseOpened(double delaySeconds, AdWorldScheduler& scheduler,
                                const AdWorldDescription& description) {
    if (!_lastShow) return;
    bool worker = scheduler.ChooseWorkerFor(description, _lastShow->network, _lastShow->format);
    scheduler.Post(delaySeconds, worker, Bind(_lastShow->opened));
}

void AdWorldScreen::RaiseFailedToOpen(SdkError error, double delaySeconds, AdWorldScheduler& scheduler,
                                      const AdWorldDescription& description) {
    // The callback is tested here because the lambda around it would never look empty to Post.
    if (!_lastShow || !_lastShow->failedToOpen) return;
    bool worker = scheduler.ChooseWorkerFor(description, _lastShow->network, _lastShow->format);
    auto failed = _lastShow->failedToOpen;
    scheduler.Post(delaySeconds, worker, [failed, error] { failed(error); });
}

void AdWorldScreen::RaiseEarned(double delaySeconds, AdWorldScheduler& scheduler,
                                const AdWorldDescription& description) {
    if (!_lastShow) return;
    bool worker = scheduler.ChooseWorkerFor(description, _lastShow->network, _lastShow->format);
    scheduler.Post(delaySeconds, worker, Bind(_lastShow->earned));
}

void AdWorldScreen::RaiseClosed(bool watchedToEnd, double delaySeconds, AdWorldScheduler& scheduler,
                                const AdWorldDescription& description) {
    if (!_lastShow || !_lastShow->closed) return;
    bool worker = scheduler.ChooseWorkerFor(description, _lastShow->network, _lastShow->format);
    // A copy, since _lastShow may hold another show by the time the delay is over.
    auto closed = _lastShow->closed;
    scheduler.Post(delaySeconds, worker, [closed, watchedToEnd] { closed(watchedToEnd); });
}

// --- Banners -------------------------------------------------------------------------------------------

int AdWorldScreen::AddBanner(BannerPlacement placement) {
    int id = _nextBannerId++;
    _banners[id] = BannerInfo{id, std::move(placement), false, false};
    return id;
}

void AdWorldScreen::SetBannerLoaded(int id, bool loaded) {
    if (auto it = _banners.find(id); it != _banners.end()) it->second.loaded = loaded;
}

void AdWorldScreen::SetBannerVisible(int id, bool visible) {
    if (auto it = _banners.find(id); it != _banners.end()) it->second.visible = visible;
}

void AdWorldScreen::RemoveBanner(int id) { _banners.erase(id); }

// Returns copies in id order, which is the order of adding.
std::vector<AdWorldScreen::BannerInfo> AdWorldScreen::Banners() const {
    std::vector<BannerInfo> out;
    for (auto& [id, b] : _banners) out.push_back(b);
    return out;
}

// --- Consent form and inspector ------------------------------------------------------------------------

void AdWorldScreen::ShowConsentForm(std::function<void(ConsentAnswer)> answered, double now) {
    // Replaces a form that is still up without calling its callback. An empty callback still
    // counts as a form on screen.
    _consentForm = std::move(answered);
    _consentFormShownAt = now;
}

std::optional<ConsentAnswer> AdWorldScreen::ConsentAnswerDue(double now, const ConsentBehaviour& consent) const {
    // Shown at 5 with a delay of 2, the answer is due from 7 on, and is returned again on each
    // call until TakeConsentForm.
    if (_consentForm && consent.answer && !_personAtScreen && now + 1e-9 >= _consentFormShownAt + consent.answerAfterSeconds)
        return consent.answer;
    return std::nullopt;
}

std::function<void(ConsentAnswer)> AdWorldScreen::TakeConsentForm() {
    if (!_consentForm) return nullptr;
    std::function<void(ConsentAnswer)> answered = std::move(*_consentForm);
    // Emptied before the callback is handed over, so a form opened from within it stays up.
    _consentForm.reset();
    return answered;
}

std::function<void()> AdWorldScreen::TakeInspector() {
    if (!_inspector) return nullptr;
    std::function<void()> closed = std::move(*_inspector);
    _inspector.reset();
    return closed;
}

bool AdWorldScreen::IsModalUp() const {
    return _shown.has_value() || _consentForm.has_value() || _inspector.has_value();
}

}  // namespace sdk::world
