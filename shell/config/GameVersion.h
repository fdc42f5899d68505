#pragma once

namespace shell {

struct GameVersion {
    // True in a release build (PAVLETTE_RELEASE); otherwise player-visible texts may carry
    // diagnostic details.
    static const bool RELEASE;
};

}  // namespace shell
