#pragma once
// The root of an interface tree, drawn over the scene in screen space (overlay). Root canvases are
// drawn in ascending sortingOrder (equal orders in hierarchy order) and hit-tested the other way
// round; a disabled Canvas component hides its whole tree from drawing and raycasts. A Canvas
// inside another canvas lays out as a plain element of the outer one.
//
// Its rectangle is the screen divided by ScaleFactor(): the CanvasScaler on the same object when
// there is an enabled one, else `scaleFactor`. See RectTransform.h for the coordinate spaces.
#include <optional>
#include <vector>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class World;

class Canvas : public Component {
    ENGINE_CLASS(Canvas, Component)
public:
    int sortingOrder = 0;   // higher draws later, on top
    float scaleFactor = 1;  // screen pixels per canvas unit when no CanvasScaler drives it

    void Awake() override;

    // Screen pixels per canvas unit; a bad value (zero, negative, not finite) is logged once and 1 is used.
    float ScaleFactor() const;
    // No Canvas above this one.
    bool IsRootCanvas() const;
    // The outermost canvas of this tree (itself for a root).
    Canvas* RootCanvas();
    // Screen pixels covered: the whole screen.
    Rect PixelRect() const;
    // Drawn and hit-tested: enabled, on an active object, and so are the canvases above it.
    bool IsVisible() const;

    // The screen size in pixels: the override when set, else the platform's screen.
    static Vector2 ScreenSize();
    static void SetScreenSizeOverride(std::optional<Vector2> pixels);
    // Visible root canvases of `world`, in drawing order (first drawn first).
    static std::vector<Canvas*> RootCanvasesInDrawOrder(const World& world);
    // Applies layout groups and content size fitters of every visible canvas of `world` (or of
    // the current world).
    static void ForceUpdateCanvases(const World& world);
    static void ForceUpdateCanvases();

private:
    static void Reflect(ClassBuilder<Canvas>& b);
    mutable bool _reportedBadScale = false;
};

}  // namespace engine
