#pragma once
// Value types and listener interfaces of the OryxAds stand-in. A listener must outlive the
// callbacks it is waiting for; one that is destroyed is forgotten by the SDK, and no callback
// reaches it afterwards (destroy listeners on the main thread while no worker callback is
// running, e.g. after AdWorld::WaitWorkerIdle in tests).
#include <array>
#include <string>
#include <string_view>

#include "engine/core/TypeOps.h"

namespace sdk::oryxads {

enum class InitializationError { INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED };
enum class LoadError { INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL, TIMEOUT };
enum class ShowError { NOT_INITIALIZED, NOT_READY, VIDEO_PLAYER_ERROR, INVALID_ARGUMENT, NO_CONNECTION,
                       ALREADY_SHOWING, INTERNAL_ERROR };
enum class ShowCompletionState { SKIPPED = 0, COMPLETED = 1, UNKNOWN = 2 };
enum class BannerPosition { TOP_LEFT = 0, TOP_CENTER = 1, TOP_RIGHT = 2, BOTTOM_LEFT = 3, BOTTOM_CENTER = 4,
                            BOTTOM_RIGHT = 5, CENTER = 6 };

namespace internal {
// Forgets a destroyed listener (any of the three kinds).
void ForgetListener(const void* listener);
}  // namespace internal

class IInitializationListener {
public:
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;

protected:
    ~IInitializationListener() { internal::ForgetListener(this); }
};

class ILoadListener {
public:
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, LoadError error, const std::string& message) = 0;

protected:
    ~ILoadListener() { internal::ForgetListener(this); }
};

class IShowListener {
public:
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
    virtual void OnShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
    virtual void OnShowFailure(const std::string& placementId, ShowError error, const std::string& message) = 0;

protected:
    ~IShowListener() { internal::ForgetListener(this); }
};

}  // namespace sdk::oryxads

template <>
struct engine::EnumNames<sdk::oryxads::InitializationError> {
    static constexpr std::array<std::string_view, 3> names{"INTERNAL_ERROR", "INVALID_ARGUMENT", "AD_BLOCKER_DETECTED"};
};
template <>
struct engine::EnumNames<sdk::oryxads::LoadError> {
    static constexpr std::array<std::string_view, 5> names{"INITIALIZE_FAILED", "INTERNAL_ERROR", "INVALID_ARGUMENT",
                                                           "NO_FILL", "TIMEOUT"};
};
template <>
struct engine::EnumNames<sdk::oryxads::ShowError> {
    static constexpr std::array<std::string_view, 7> names{"NOT_INITIALIZED", "NOT_READY",       "VIDEO_PLAYER_ERROR",
                                                           "INVALID_ARGUMENT", "NO_CONNECTION", "ALREADY_SHOWING",
                                                           "INTERNAL_ERROR"};
};
template <>
struct engine::EnumNames<sdk::oryxads::ShowCompletionState> {
    static constexpr std::array<std::string_view, 3> names{"SKIPPED", "COMPLETED", "UNKNOWN"};
};
template <>
struct engine::EnumNames<sdk::oryxads::BannerPosition> {
    static constexpr std::array<std::string_view, 7> names{"TOP_LEFT",      "TOP_CENTER",   "TOP_RIGHT", "BOTTOM_LEFT",
                                                           "BOTTOM_CENTER", "BOTTOM_RIGHT", "CENTER"};
};
