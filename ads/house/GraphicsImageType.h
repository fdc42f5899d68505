#pragma once
// One picture slot of a house-ad window: the image that shows it and the kind of picture.
// Usable as a designer field (alone or in a list): {"_image": {"ref": 7}, "_graphicsType": 2}.
#include "engine/core/Handle.h"
#include "engine/core/TypeOps.h"
#include "engine/ui/UiImage.h"
#include "ads/house/CrossPromoGraphicsType.h"

namespace ads {

struct GraphicsImageType {
    engine::Handle<engine::UiImage> _image;
    CrossPromoGraphicsType _graphicsType = CrossPromoGraphicsType::Splash;

    engine::UiImage* Image() const { return _image.Get(); }
    CrossPromoGraphicsType GraphicsType() const { return _graphicsType; }
};

}  // namespace ads

namespace engine {
template <>
struct TypeOpsFor<ads::GraphicsImageType> {
    static TypeOps Make();
};
}  // namespace engine
