/*
 * Lets the engine copy, read and write a store's button colour as a JSON object, leaving each of
 * the two members to the operations of its own type.
 */
#include "ads/house/CrossPromoBtnColor.h"

namespace engine {

namespace {

using Entry = ads::CrossPromoBtnColor;

const TypeOps& StoreOps() { return OpsOf<shell::StoreId>(); }
const TypeOps& ColorOps() { return OpsOf<Color>(); }

}  // namespace

TypeOps TypeOpsFor<Entry>::Make() {
    TypeOps ops;
    ops.kind = FieldKind::Other;
    ops.copy = [](void* dst, const void* src) { *static_cast<Entry*>(dst) = *static_cast<const Entry*>(src); };
    ops.fromJson = [](void* v, const nlohmann::json& j, RefResolver& refs, std::string& e) {
        if (!j.is_object()) return e = "expected {\"_storeId\": ..., \"_clr\": [r, g, b, a]}", false;
        // Filled in a local and assigned only at the end, so a bad "_clr" leaves the target
        // untouched. A key that is absent gives the struct's default, not the target's old value.
        Entry read;
        if (j.contains("_storeId") && !StoreOps().fromJson(&read._storeId, j["_storeId"], refs, e)) {
            // The prefix tells which member the inner message is about.
            e = "_storeId: " + e;
            return false;
        }
        if (j.contains("_clr") && !ColorOps().fromJson(&read._clr, j["_clr"], refs, e)) {
            e = "_clr: " + e;
            return false;
        }
        *static_cast<Entry*>(v) = read;
        return true;
    };
    ops.toJson = [](const void* v, const SaveContext& ctx) {
        const auto& entry = *static_cast<const Entry*>(v);
        return nlohmann::json{{"_storeId", StoreOps().toJson(&entry._storeId, ctx)},
                              {"_clr", ColorOps().toJson(&entry._clr, ctx)}};
    };
    // An entry holds no object references, so there is nothing to remap.
    ops.remap = [](void*, const RefRemap&) {};
    return ops;
}

}  // namespace engine
