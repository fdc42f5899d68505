#pragma once
// Draws the interface: every visible root canvas in drawing order (see Canvas.h), each one's
// graphics in hierarchy order scaled by its scale factor and clipped by RectMask2D and scroll
// view viewports, then the immediate-mode GUI. Runs the layout pass first. Install one per render
// device; while the last one made lives, Text measures with its device's font.
#include <vector>

#include "engine/ui/ImmediateGui.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Canvas;
class RenderDevice;
class World;

class UiRenderer {
public:
    explicit UiRenderer(RenderDevice& device);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Inside a device frame: the canvases of `world`, then the GUI pass with the pointer from Input.
    void Draw(World& world);
    void DrawCanvas(Canvas& rootCanvas);
    void DrawImmediateGui(const GuiPointer& pointer);

    // The primary pointer (first touch, else the mouse) in top-left pixels of a screen this high.
    static GuiPointer PointerFromInput(float screenHeight);

private:
    void DrawItem(const UiDrawItem& item, float scale);
    Rect ToDevice(const Rect& canvasRect, float scale) const;
    Vector2 ToDevice(Vector2 canvasPoint, float scale) const;

    RenderDevice& _device;
    float _screenHeight = 0;  // canvas space's screen, pixels
    Vector2 _screenToDevice{1, 1};
};

}  // namespace engine
