#include "engine/app/FrameDrawer.h"

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SceneRenderer.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

FrameDrawer::FrameDrawer() : _scene(std::make_unique<SceneRenderer>()) {}

FrameDrawer::~FrameDrawer() = default;

void FrameDrawer::Draw(World& world, RenderDevice& device) {
    _scene->Render(device);
    if (Camera* camera = Camera::Main()) {
        const Vector2 size(static_cast<float>(device.Width()), static_cast<float>(device.Height()));
        auto toDevice = [&](Vector3 p) {
            Vector3 s = camera->WorldToScreenPoint(p, size);
            return Vector2(s.x, size.y - s.y);
        };
        for (ParticleSystem* ps : world.FindObjectsOfType<ParticleSystem>())
            if (ps->IsActiveAndEnabled()) ps->Draw(device, toDevice);
    }
    if (!_ui || _uiDevice != &device) {
        _ui.reset();
        _ui = std::make_unique<UiRenderer>(device);
        _uiDevice = &device;
    }
    _ui->Draw(world);
}

}  // namespace engine
