#pragma once
// The shortest decimal that reads back as the same double, in scientific form ("1.5e+00",
// "-2e-07"), as std::to_chars gives it. For finite values. The web build's library has no
// floating-point to_chars, so each backend has its own (core/desktop, core/web).
#include <string>

namespace engine {

std::string ShortestScientific(double value);

}  // namespace engine
