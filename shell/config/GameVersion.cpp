#include "shell/config/GameVersion.h"

namespace shell {

// The define is private to each library, so the flag is fixed here and not in the header.
#ifdef PAVLETTE_RELEASE
const bool GameVersion::RELEASE = true;
#else
const bool GameVersion::RELEASE = false;
#endif

}  // namespace shell
