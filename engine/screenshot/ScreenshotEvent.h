#pragma once
// A class-wide event with one text argument (a saved file's path, a failure's reason). Main
// thread only.
#include <string>

#include "engine/core/Event.h"

namespace engine {

using ScreenshotEvent = Event<const std::string&>;

}  // namespace engine
