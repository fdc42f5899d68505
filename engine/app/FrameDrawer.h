#pragma once
// Draws one frame of a world: the main camera's sprites, the particles, then the interface.
#include <memory>

namespace engine {

class RenderDevice;
class SceneRenderer;
class UiRenderer;
class World;

class FrameDrawer {
public:
    FrameDrawer();
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // Inside a frame of `device`.
    void Draw(World& world, RenderDevice& device);

private:
    std::unique_ptr<SceneRenderer> _scene;
    std::unique_ptr<UiRenderer> _ui;
    RenderDevice* _uiDevice = nullptr;  // the device the interface renderer was made for
};

}  // namespace engine
