/*
 * Compares the text of game::FormatDouble with a fixed table, then reads its output back with
 * std::stod to show that no digit needed to recover the value is lost.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/checked/FormatDouble.h"

namespace {

TEST(FormatDoubleTest, GivesTheShortestRoundTripDecimalForm) {
    struct Case {
        double value;
        const char* expected;
    };
    // Plain digits run from 0.0001 up to just below 1e15; outside that range the form changes, so
    // 0.00001 gives 1E-05 and 1e15 gives 1E+15. The exponent has a sign and at least two digits.
    const Case cases[] = {
        {0, "0"},
        {-0.0, "-0"},
        {-1, "-1"},
        {2.5, "2.5"},
        {-0.25, "-0.25"},
        {100, "100"},
        {0.1, "0.1"},
        {static_cast<double>(0.1f), "0.10000000149011612"},  // a float field, widened
        {static_cast<double>(-2.5f), "-2.5"},
        {12345.678, "12345.678"},
        {-2147483648.0, "-2147483648"},
        {1.0 / 3, "0.3333333333333333"},
        {0.0001, "0.0001"},
        {-0.00012, "-0.00012"},
        {0.00001, "1E-05"},
        {-1.5e-7, "-1.5E-07"},
        {1e14, "100000000000000"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {-1.2345678901234568e17, "-1.2345678901234568E+17"},
        {1e300, "1E+300"},
        {5e-324, "5E-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::nan(""), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::FormatDouble(c.value), c.expected) << c.expected;
}

TEST(FormatDoubleTest, ReadsBackToTheSameValue) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so v is already 9007199254740992
    // here.
    for (double v : {0.1, 1.0 / 3, -2.0 / 7, 123.456e-3, 9007199254740993.0, 6.02214076e23, -4.9e-300})
        EXPECT_EQ(std::stod(game::FormatDouble(v)), v) << game::FormatDouble(v);
}

}  // namespace
