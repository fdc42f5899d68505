#pragma once
// Small value types of the Google Mobile Ads stand-in: errors, rewards, paid values, the start-up
// status, banner positions and app states.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/TypeOps.h"

namespace sdk::gma {

// An error of a load or a show; a load error is an AdError too.
class AdError {
public:
    AdError() = default;
    AdError(int code, std::string message, std::string domain = "com.google.android.gms.ads")
        : _code(code), _message(std::move(message)), _domain(std::move(domain)) {}
    int GetCode() const { return _code; }
    const std::string& GetMessage() const { return _message; }
    const std::string& GetDomain() const { return _domain; }

private:
    int _code = 0;
    std::string _message;
    std::string _domain;
};

class LoadAdError : public AdError {
public:
    using AdError::AdError;
};

struct AdInspectorError : AdError {
    using AdError::AdError;
};

struct Reward {
    std::string Type = "coins";
    double Amount = 1;
};

// The revenue of one impression, in micros of the currency.
struct AdValue {
    std::int64_t Value = 0;
    std::string CurrencyCode = "USD";
    int Precision = 0;
};

// The state of each mediation adapter when the SDK has started ("ready" for all in the stand-in).
struct InitializationStatus {
    std::map<std::string, std::string> adapterStatus;
};

enum class TagForChildDirectedTreatment { Unspecified = -1, False = 0, True = 1 };

enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

enum class AppState { Background = 0, Foreground = 1 };

}  // namespace sdk::gma

template <>
struct engine::EnumNames<sdk::gma::AdPosition> {
    static constexpr std::array<std::string_view, 7> names{"Top",        "Bottom",      "TopLeft", "TopRight",
                                                           "BottomLeft", "BottomRight", "Center"};
};
template <>
struct engine::EnumNames<sdk::gma::AppState> {
    static constexpr std::array<std::string_view, 2> names{"Background", "Foreground"};
};
