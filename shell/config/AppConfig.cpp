/*
 * Supplies the example-data hook with an empty body; calling it changes nothing.
 */
#include "shell/config/AppConfig.h"

namespace shell {

void AppConfig::DebugFillExampleData() {}

}  // namespace shell
