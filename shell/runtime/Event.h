#pragma once
// The framework's class-wide events are the engine's event type.
#include "engine/core/Event.h"

namespace shell {

using engine::ListenerId;
template <class... Args>
using Event = engine::Event<Args...>;

}  // namespace shell
