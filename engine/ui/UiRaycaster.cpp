/*
 * Finds the graphics under a screen point by walking canvases in drawing order, the same walk that
 * draws them. Each walked graphic takes the next number of a running counter, and sorting by that
 * number in descending order puts the topmost hit first.
 */
#include "engine/ui/UiRaycaster.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/internal/CanvasWalk.h"

namespace engine {
namespace {

// Appends the hits of one canvas, numbering graphics from `depth` on.
void Collect(Canvas& canvas, Vector2 screenPoint, int& depth, std::vector<RaycastResult>& out) {
    float scale = canvas.ScaleFactor();
    // Rectangles and clips are in canvas units: at scale 2, pixel (300, 200) tests as (150, 100).
    Vector2 point = screenPoint / scale;
    WalkCanvas(canvas, [&](const WalkedGraphic& w) {
        // Counted before any test, so depth stays the drawing position even when graphics in
        // between are not hit.
        int myDepth = depth++;
        if (!w.graphic->raycastTarget) return;
        Rect r = w.placement.CanvasRect();
        // The negated comparison also turns away NaN sizes.
        if (!(r.width > 0 && r.height > 0) || !r.Contains(point)) return;
        if (w.clipped && !w.clip.Contains(point)) return;
        if (!w.graphic->IsRaycastLocationValid(point)) return;
        RaycastResult hit;
        hit.gameObject = w.graphic->GetSceneObject();
        hit.graphic = w.graphic;
        hit.canvas = &canvas;
        hit.sortingOrder = canvas.sortingOrder;
        hit.depth = myDepth;
        hit.screenPosition = screenPoint;
        out.push_back(hit);
    });
}

void SortTopmostFirst(std::vector<RaycastResult>& hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
}

}  // namespace

std::vector<RaycastResult> UiRaycaster::RaycastCanvas(Canvas& rootCanvas, Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    if (!rootCanvas.IsVisible()) return hits;
    Canvas* root = rootCanvas.RootCanvas();
    int depth = 0;
    Collect(*root, screenPoint, depth, hits);
    SortTopmostFirst(hits);
    return hits;
}

std::vector<RaycastResult> UiRaycaster::RaycastAll(const World& world, Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    int depth = 0;
    // The counter carries over: if the first canvas walks 3 graphics (0 to 2), the next starts at
    // 3, so depth alone orders hits across canvases.
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder(world)) Collect(*c, screenPoint, depth, hits);
    SortTopmostFirst(hits);
    return hits;
}

}  // namespace engine
