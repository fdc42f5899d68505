/*
 * Turns a double into text by splitting its shortest scientific form into sign, digits and decimal
 * exponent, then placing the point anew. NaN and the infinities return first, since the parsing
 * needs an exponent to find. For a nonzero value the exponent alone then chooses between plain and
 * exponent notation.
 */
#include "game/checked/FormatDouble.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/ShortestScientific.h"

namespace game {

std::string FormatDouble(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    // The shortest round-trip digits, as "d.ddde±x".
    const std::string text = engine::ShortestScientific(value);

    std::string out;
    std::size_t pos = 0;
    if (text[pos] == '-') {
        out = "-";
        ++pos;
    }
    std::size_t ePos = text.find('e', pos);
    std::string digits;
    for (std::size_t i = pos; i < ePos; ++i)
        if (text[i] != '.') digits += text[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = std::atoi(text.c_str() + ePos + 1);
    // A minus already taken from the text stays, so a negative zero written with its sign gives
    // "-0".
    if (value == 0) return out + "0";

    if (exponent > -5 && exponent < 15) {
        if (exponent < 0) {
            // 0.0025 has exponent -3, so two zeros go before the digits "25".
            out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else {
            // 250 has digits "25" and exponent 2: three integer digits are needed, so one zero is
            // added. 12.5 has "125" and exponent 1, so the point goes after two digits.
            auto intDigits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= intDigits) {
                out += digits + std::string(intDigits - digits.size(), '0');
            } else {
                out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
            }
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    std::string exponentDigits = std::to_string(std::abs(exponent));
    if (exponentDigits.size() < 2) exponentDigits.insert(0, "0");
    out += std::string("E") + (exponent < 0 ? "-" : "+") + exponentDigits;
    return out;
}

}  // namespace game
