#pragma once
#include <string>

namespace game {

// A double in the default decimal form of the designers' tools: the shortest text that reads
// back to the same value, without trailing zeros ("0", "-1", "2.5", "-0.25"); exponent form
// ("1E+15", "1E-05") below 1e-4 and from 1e15 on in magnitude; "NaN", "Infinity", "-Infinity".
std::string FormatDouble(double value);

}  // namespace game
