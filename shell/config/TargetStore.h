#pragma once
// The store this build is made for: the CMake option PAVLETTE_STORE, fixed at build time.
#include "shell/config/StoreId.h"

namespace shell {

class TargetStore {
public:
    static shell::StoreId StoreId();
};

}  // namespace shell
