#pragma once
// Hit tests of interface controls at a screen point (pixels, origin bottom-left).
//
// A graphic is hit when it is drawn (see Graphic.h), has raycastTarget, its rectangle contains
// the point and so does the rectangle of every clipping ancestor (RectMask2D, scroll view
// viewports). Results are sorted topmost first: a canvas drawn later (higher sortingOrder; equal
// orders in hierarchy order) before an earlier one, then within a canvas the graphic drawn later
// (later in hierarchy order) first.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;
class World;

struct RaycastResult {
    Handle<SceneObject> gameObject;  // the object of the graphic hit
    Handle<Graphic> graphic;
    Handle<Canvas> canvas;  // its root canvas
    int sortingOrder = 0;   // of the root canvas
    int depth = 0;          // drawing position within the raycast: higher is drawn later
    Vector2 screenPosition;
};

class UiRaycaster {
public:
    // The controls of the tree `rootCanvas` belongs to (nothing when it is hidden).
    static std::vector<RaycastResult> RaycastCanvas(Canvas& rootCanvas, Vector2 screenPoint);
    // The controls of every visible root canvas of `world`.
    static std::vector<RaycastResult> RaycastAll(const World& world, Vector2 screenPoint);
};

}  // namespace engine
