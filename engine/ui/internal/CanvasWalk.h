#pragma once
// Visits the graphics of a root canvas in drawing order with their placement and clip, the one
// traversal shared by drawing and raycasts so that both agree on what is where.
#include <functional>

#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;

struct WalkedGraphic {
    Graphic* graphic = nullptr;
    RectPlacement placement;
    bool clipped = false;  // inside a clipping ancestor
    Rect clip;             // canvas units: the intersection of the clipping ancestors' rectangles
};

// Objects below `root` that are inactive or being destroyed, or below a disabled nested canvas,
// are skipped with their subtrees; graphics are visited when enabled.
void WalkCanvas(Canvas& root, const std::function<void(const WalkedGraphic&)>& visit);

// The object clips what is below it: a RectMask2D, or the viewport of a ScrollRect (the scroll
// view itself when it names no viewport).
bool ClipsChildren(const SceneObject& object);

}  // namespace engine
