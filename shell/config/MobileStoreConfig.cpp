/*
 * Filling example data is a no-op: every setting keeps its current value.
 */
#include "shell/config/MobileStoreConfig.h"

namespace shell {

void MobileStoreConfig::DebugFillExampleData() {}

}  // namespace shell
