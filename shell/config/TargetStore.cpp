#include "shell/config/TargetStore.h"

#ifndef PAVLETTE_STORE_ID
#error "PAVLETTE_STORE_ID must name the target store (set by the CMake option PAVLETTE_STORE)"
#endif

namespace shell {

// The define is private to each library, so it is read here and nowhere in a header.
shell::StoreId TargetStore::StoreId() { return shell::StoreId::PAVLETTE_STORE_ID; }

}  // namespace shell
