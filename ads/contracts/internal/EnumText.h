#pragma once
// Enumeration names for the ads code: the engine's one name table form.
#include "engine/core/EnumNames.h"

namespace ads::internal {

using engine::EnumText;

}  // namespace ads::internal
