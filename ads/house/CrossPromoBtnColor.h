#pragma once
// The house-ad link button's colour for one store, an entry of the house-ad view's colour list.
// Usable as a designer field (alone or in a list):
//   {"_storeId": "STORE_GOOGLEPLAY", "_clr": [0.2, 0.7, 0.3, 1]}
#include "engine/core/TypeOps.h"
#include "engine/math/Color.h"
#include "shell/config/StoreId.h"

namespace ads {

struct CrossPromoBtnColor {
    shell::StoreId _storeId = shell::StoreId::DEFAULT;
    engine::Color _clr;

    shell::StoreId StoreId() const { return _storeId; }
    engine::Color Clr() const { return _clr; }
};

}  // namespace ads

namespace engine {
template <>
struct TypeOpsFor<ads::CrossPromoBtnColor> {
    static TypeOps Make();
};
}  // namespace engine
