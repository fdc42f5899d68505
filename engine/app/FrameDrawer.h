#pragma once
// Draws one frame of a world: the main camera's sprites, the particles, then the interface.
// Before drawing it starts the decode of every picture the frame shows and has not decoded yet,
// all at once on the decode pool, so a frame full of new pictures waits for the slowest alone;
// it looks only on frames after sprites were loaded or uploaded, which is when new ones show.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class ParticleSystem;
class RenderDevice;
class SceneObject;
class SceneRenderer;
class Sprite;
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
    void PrefetchPictures(World& world, RenderDevice& device);
    // Forgets the decodes of pictures prefetched for a frame that did not draw them after all.
    void DropUndrawnPrefetches();
    void CollectParticles(const SceneObject& object);

    std::unique_ptr<SceneRenderer> _scene;
    std::unique_ptr<UiRenderer> _ui;
    RenderDevice* _uiDevice = nullptr;  // the device the interface renderer was made for
    std::uint64_t _seenChanges = 0;     // Sprite::ChangeCount() after the last frame drawn
    const RenderDevice* _prefetchedFor = nullptr;
    std::vector<std::shared_ptr<Sprite>> _prefetched;  // during a frame: decodes started for it
    std::vector<ParticleSystem*> _particles;           // scratch, during a frame
};

}  // namespace engine
