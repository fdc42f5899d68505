/*
 * Lets the engine copy, read, write and remap a picture slot as a designer field. Make fills a
 * table of functions on untyped pointers, each casting back to the slot and passing the members on
 * to their own operations.
 */
#include "ads/house/GraphicsImageType.h"

namespace engine {

namespace {

using Slot = ads::GraphicsImageType;

const TypeOps& ImageOps() {
    return OpsOf<Handle<UiImage>>();
}
const TypeOps& KindOps() {
    return OpsOf<ads::CrossPromoGraphicsType>();
}

}  // namespace

TypeOps TypeOpsFor<Slot>::Make() {
    TypeOps ops;
    ops.kind = FieldKind::Other;
    ops.copy = [](void* dst, const void* src) { *static_cast<Slot*>(dst) = *static_cast<const Slot*>(src); };
    ops.fromJson = [](void* v, const nlohmann::json& j, RefResolver& refs, std::string& e) {
        auto& slot = *static_cast<Slot*>(v);
        if (!j.is_object()) return e = "expected {\"_image\": ..., \"_graphicsType\": ...}", false;
        // Parsed into a fresh slot and assigned only at the end, so a failure leaves the target
        // unchanged. An absent key keeps its default: {"_image": {"ref": 7}} alone gives a Splash
        // slot.
        Slot read;
        if (j.contains("_image") && !ImageOps().fromJson(&read._image, j["_image"], refs, e)) {
            e = "_image: " + e;
            return false;
        }
        if (j.contains("_graphicsType") &&
            !KindOps().fromJson(&read._graphicsType, j["_graphicsType"], refs, e)) {
            e = "_graphicsType: " + e;
            return false;
        }
        slot = read;
        return true;
    };
    ops.toJson = [](const void* v, const SaveContext& ctx) {
        const auto& slot = *static_cast<const Slot*>(v);
        return nlohmann::json{{"_image", ImageOps().toJson(&slot._image, ctx)},
                              {"_graphicsType", KindOps().toJson(&slot._graphicsType, ctx)}};
    };
    // Only the image holds a reference; the kind is a plain value.
    ops.remap = [](void* v, const RefRemap& map) { ImageOps().remap(&static_cast<Slot*>(v)->_image, map); };
    return ops;
}

}  // namespace engine
