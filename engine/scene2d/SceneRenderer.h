#pragma once
// Draws the sprites of the current world through the main camera. Keeps its scratch lists
// between frames. Render thread (which is the main thread).
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class RenderDevice;
class SceneObject;
class SpriteRenderer;

class SceneRenderer {
public:
    // Inside a frame of `device`: fills it with the main camera's background colour and draws,
    // back to front, every visible sprite in its view. Without a main camera the frame is left as
    // it is. Returns the number of sprites drawn.
    int Render(RenderDevice& device);
    // The same for a given camera (which may be a disabled one), its view mapped onto the whole
    // device.
    int Render(RenderDevice& device, const Camera& camera);

    // The sprites `camera` shows on a screen of `screenSize` pixels, back to front: visible
    // renderers of the current world whose bounds meet the view, sorted by sorting layer, then
    // sorting order, then hierarchy order. Valid until the next call.
    const std::vector<SpriteRenderer*>& CollectDrawList(const Camera& camera, Vector2 screenSize);

private:
    struct Entry {
        int layer = 0;
        int order = 0;
        int hierarchy = 0;  // depth-first position in the scene
        SpriteRenderer* renderer = nullptr;
    };
    void Collect(const SceneObject& object, const Rect& view, int& hierarchy);
    static bool Draw(RenderDevice& device, const Camera& camera, const SpriteRenderer& renderer,
                     Vector2 screenSize);

    std::vector<Entry> _entries;
    std::vector<SpriteRenderer*> _drawList;
    Handle<const Camera> _warnedCamera;  // last camera reported for an unusable size
};

}  // namespace engine
