#pragma once
// Checked reading of JSON numbers into C++ types: whole numbers must fit the integer type,
// floating point numbers must be finite and (for float) within float range. Every reader uses
// these, so one value means the same thing in every file.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class JsonNumber {
public:
    // The value as T, or nothing when it is not a number of T's kind or does not fit T.
    template <class T>
    static std::optional<T> Get(const nlohmann::json& j) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        if constexpr (std::is_integral_v<T>) {
            if (j.is_number_unsigned()) {
                auto v = j.get<std::uint64_t>();
                if (!std::in_range<T>(v)) return std::nullopt;
                return static_cast<T>(v);
            }
            if (j.is_number_integer()) {
                auto v = j.get<std::int64_t>();
                if (!std::in_range<T>(v)) return std::nullopt;
                return static_cast<T>(v);
            }
            return std::nullopt;
        } else {
            if (!j.is_number()) return std::nullopt;
            double v = j.get<double>();
            if (!std::isfinite(v)) return std::nullopt;
            if (std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(v);
        }
    }

    // What Get<T> accepts, for messages: "a whole number from -128 to 127", "a number in the range of a float".
    template <class T>
    static std::string Expected() {
        if constexpr (std::is_integral_v<T>) {
            return "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                   std::to_string(std::numeric_limits<T>::max());
        } else if constexpr (std::is_same_v<T, float>) {
            return "a number in the range of a float";
        } else {
            return "a finite number";
        }
    }
};

}  // namespace engine
