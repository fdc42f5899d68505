#pragma once
// What the simulated ad world does: per network and per format whether loads fill, how long they
// take, what errors say, how shows end and on which thread callbacks come; the start-up of each
// SDK; and the consent region, its failures and the simulated player's answer. Plain data with
// defaults that make a world where everything works (AdWorldDescription::Default()).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeOps.h"

namespace sdk::world {

enum class AdNetwork { AdMob, Kidoz, OryxAds };
inline constexpr int AD_NETWORK_COUNT = 3;

enum class AdFormat { Banner, Interstitial, Reward, RewardedInterstitial, AppOpen };
inline constexpr int AD_FORMAT_COUNT = 5;

// Where a callback is delivered: the main thread (in the frame hook), the world's one worker
// thread, or either, chosen per callback by the seeded random stream.
enum class CallbackThread { Main, Worker, Any };

enum class LoadOutcome { Fill, NoFill, Error };

// When the reward event of a rewarded ad watched to the end comes, against the close event.
enum class RewardTiming { BeforeClose, AfterClose, AfterDelay, Never };

// What the simulated player answers in the consent form.
enum class ConsentAnswer { Consent, Decline, Dismiss };

// The name from the enumeration's name table (below), as worlds spell it and logs print it.
template <class E>
std::string_view NameOf(E value) {
    const auto& names = engine::EnumNames<E>::names;
    auto i = static_cast<std::size_t>(value);
    return i < names.size() ? names[i] : std::string_view("unknown");
}

struct SdkError {
    int code = 0;
    std::string message;
};

struct FillPlan {
    enum class Kind { Always, Never, Chance, Sequence };
    Kind kind = Kind::Always;
    double chance = 1;                  // Chance: probability (0..1) that a load fills
    std::vector<LoadOutcome> sequence;  // Sequence: the outcomes in turn, then again from the start
};

struct FormatBehaviour {
    FillPlan fill;
    double errorChance = 0;             // probability (0..1) that a load fails with `error`, drawn first
    double latencySeconds = 1;          // real seconds from a load call to its answer
    double latencyJitterSeconds = 0;    // up to this many real seconds more, drawn per load
    SdkError error{2, "Network error."};
    SdkError noFillError{3, "No fill."};
    double openFailureChance = 0;       // probability (0..1) that a show fails to open
    SdkError openError{1, "The ad failed to present full screen content."};
    double durationSeconds = 5;         // real seconds a full-screen ad runs before it counts as watched
    RewardTiming reward = RewardTiming::BeforeClose;
    double rewardDelaySeconds = 0;      // AfterDelay: real seconds after the close
    std::optional<CallbackThread> thread;     // none: the network's
    std::optional<double> closeAfterSeconds;  // the simulated player closes the ad this long after
                                              // it opened; none: it waits for a tap or a test
    int bannerHeightDp = 50;            // banner only: height in density-independent pixels
};

struct NetworkBehaviour {
    double initLatencySeconds = 0.5;       // real seconds from the SDK start to its answer
    std::optional<SdkError> initError;     // the start fails with this
    std::optional<double> initRecoversAfterSeconds;  // OryxAds: reports itself started this long
                                                     // after a failed start
    CallbackThread thread = CallbackThread::Main;
    std::array<FormatBehaviour, AD_FORMAT_COUNT> formats;
    // OryxAds placement ids and the format each stands for; ids not listed are guessed from their
    // text ("reward" → Reward, "banner" → Banner, else Interstitial).
    std::map<std::string, AdFormat, std::less<>> placements;

    FormatBehaviour& Format(AdFormat f) { return formats[static_cast<int>(f)]; }
    const FormatBehaviour& Format(AdFormat f) const { return formats[static_cast<int>(f)]; }
};

struct ConsentBehaviour {
    bool required = true;                  // the player's region asks for consent
    std::optional<bool> formAvailable;     // none: a form is available exactly when required
    int updateFailures = 0;                // the first this many information updates fail
    int formLoadFailures = 0;              // the first this many form loads fail
    SdkError updateError{2, "Error making request: no network connection."};
    SdkError formLoadError{1, "Internal error: the form could not be loaded."};
    double latencySeconds = 0.3;           // real seconds of an update, a load and a dismissal
    std::optional<ConsentAnswer> answer = ConsentAnswer::Consent;  // none: waits for the player's tap
    double answerAfterSeconds = 2;         // real seconds the simulated player reads the form
    CallbackThread thread = CallbackThread::Main;
};

struct AdWorldDescription {
    std::string name = "default";
    std::uint64_t seed = 1;  // the same seed gives the same run
    std::array<NetworkBehaviour, AD_NETWORK_COUNT> networks;
    ConsentBehaviour consent;

    NetworkBehaviour& Network(AdNetwork n) { return networks[static_cast<int>(n)]; }
    const NetworkBehaviour& Network(AdNetwork n) const { return networks[static_cast<int>(n)]; }
    FormatBehaviour& Format(AdNetwork n, AdFormat f) { return Network(n).Format(f); }
    const FormatBehaviour& Format(AdNetwork n, AdFormat f) const { return Network(n).Format(f); }

    // Everything fills after a second, rewards come before the close, consent is required and
    // given, callbacks on the main thread.
    static AdWorldDescription Default();
};

}  // namespace sdk::world

template <>
struct engine::EnumNames<sdk::world::AdNetwork> {
    static constexpr std::array<std::string_view, 3> names{"admob", "kidoz", "oryxads"};
};
template <>
struct engine::EnumNames<sdk::world::AdFormat> {
    static constexpr std::array<std::string_view, 5> names{"banner", "interstitial", "reward",
                                                           "rewardedInterstitial", "appOpen"};
};
template <>
struct engine::EnumNames<sdk::world::CallbackThread> {
    static constexpr std::array<std::string_view, 3> names{"main", "worker", "any"};
};
template <>
struct engine::EnumNames<sdk::world::LoadOutcome> {
    static constexpr std::array<std::string_view, 3> names{"fill", "noFill", "error"};
};
template <>
struct engine::EnumNames<sdk::world::RewardTiming> {
    static constexpr std::array<std::string_view, 4> names{"beforeClose", "afterClose", "afterDelay", "never"};
};
template <>
struct engine::EnumNames<sdk::world::ConsentAnswer> {
    static constexpr std::array<std::string_view, 3> names{"consent", "decline", "dismiss"};
};
