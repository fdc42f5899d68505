/*
 * Ties a drawable element to its own RectTransform and the canvas above it, with a default hit
 * test and empty drawing for subclasses to override.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Graphic::Reflect(ClassBuilder<Graphic>& b) {
    b.Field("color", &Graphic::color, CanBeZero).Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() {
    RectTransform::Ensure(*GetSceneObject());
}

RectTransform& Graphic::GetRectTransform() const {
    return RectTransform::Ensure(*GetSceneObject());
}

Canvas* Graphic::GetCanvas() const {
    Canvas* root = nullptr;
    // Goes on to the top, so with nested canvases the outermost wins.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (auto* c = t->GetSceneObject()->GetComponent<Canvas>()) root = c;
    return root;
}

bool Graphic::IsRaycastLocationValid(Vector2) const {
    return true;
}

void Graphic::BuildDrawItems(const RectPlacement&, UiDrawList&) const {}

}  // namespace engine
