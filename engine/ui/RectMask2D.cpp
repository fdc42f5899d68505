/*
 * Makes sure a masked object has a rectangle to clip to when it wakes.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask2D::Awake() {
    RectTransform::Ensure(*GetSceneObject());
}

}  // namespace engine
