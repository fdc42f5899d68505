#include "engine/scene2d/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SortingLayers.h"
#include "engine/scene2d/SpriteRenderer.h"

namespace engine {
namespace {

bool Meets(const Bounds& b, const Rect& view) {
    Vector3 lo = b.Min(), hi = b.Max();
    return hi.x >= view.XMin() && lo.x <= view.XMax() && hi.y >= view.YMin() && lo.y <= view.YMax();
}

bool Finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

}  // namespace

int SceneRenderer::Render(RenderDevice& device) {
    const Camera* camera = Camera::Main();
    return camera ? Render(device, *camera) : 0;
}

int SceneRenderer::Render(RenderDevice& device, const Camera& camera) {
    Vector2 screen{static_cast<float>(device.Width()), static_cast<float>(device.Height())};
    Color background = camera.backgroundColor;
    background.a = 1;
    device.DrawFilledRect({0, 0, screen.x, screen.y}, background);
    if (!(std::isfinite(camera.orthographicSize) && camera.orthographicSize > 0)) {
        if (_warnedCamera.Get() != &camera) {
            Log::Warning("Camera on " + camera.GetSceneObject()->DebugName() + ": orthographicSize " +
                         std::to_string(camera.orthographicSize) + " is not above 0; no sprites are drawn");
            _warnedCamera = &camera;
        }
        return 0;
    }
    int drawn = 0;
    for (const SpriteRenderer* r : CollectDrawList(camera, screen))
        if (Draw(device, camera, *r, screen)) ++drawn;
    return drawn;
}

const std::vector<SpriteRenderer*>& SceneRenderer::CollectDrawList(const Camera& camera, Vector2 screenSize) {
    _entries.clear();
    _drawList.clear();
    World* world = World::CurrentOrNull();
    if (!world) return _drawList;
    Rect view = camera.ViewRect(screenSize);
    int hierarchy = 0;
    for (const SceneObject* root : world->RootObjects()) Collect(*root, view, hierarchy);
    std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.layer, a.order, a.hierarchy) < std::tie(b.layer, b.order, b.hierarchy);
    });
    for (const Entry& e : _entries) _drawList.push_back(e.renderer);
    return _drawList;
}

void SceneRenderer::Collect(const SceneObject& object, const Rect& view, int& hierarchy) {
    if (!object.ActiveSelf() || object.IsPendingDestroy() || object.IsTemplate()) return;
    for (const auto& component : object.Components()) {
        auto* r = dynamic_cast<SpriteRenderer*>(component.get());
        if (!r || !r->IsVisible()) continue;
        int position = hierarchy++;
        if (!Meets(r->Bounds(), view)) continue;
        _entries.push_back({SortingLayers::OrderOf(r->sortingLayerName), r->sortingOrder, position, r});
    }
    for (const Transform* child : object.GetTransform().Children()) Collect(*child->GetSceneObject(), view, hierarchy);
}

bool SceneRenderer::Draw(RenderDevice& device, const Camera& camera, const SpriteRenderer& renderer,
                         Vector2 screenSize) {
    Sprite& sprite = *renderer.sprite;
    Texture* texture = sprite.GetTexture(device);
    if (!texture) return false;
    const Transform& t = renderer.GetTransform();
    Vector3 scale = t.LossyScale();
    // A negative scale mirrors; mirroring both ways is a half turn, which the flips also give.
    bool flipX = renderer.flipX != (scale.x < 0);
    bool flipY = renderer.flipY != (scale.y < 0);
    Vector2 pivot = sprite.Pivot();
    if (flipX) pivot.x = 1 - pivot.x;
    if (flipY) pivot.y = 1 - pivot.y;
    float pixelsPerUnit = screenSize.y / (2 * camera.orthographicSize);
    Vector2 size = Vector2::Scale(sprite.WorldSize(), {std::abs(scale.x), std::abs(scale.y)}) * pixelsPerUnit;
    Vector3 at = camera.WorldToScreenPoint(t.Position(), screenSize);
    // The device counts y down from the top.
    Rect destination{at.x - pivot.x * size.x, screenSize.y - at.y - (1 - pivot.y) * size.y, size.x, size.y};
    if (!Finite(destination) || size.x <= 0 || size.y <= 0) return false;
    // Anticlockwise in the world is anticlockwise on screen too, which the device calls negative.
    float angle = -(t.Rotation() - camera.GetTransform().Rotation());
    device.DrawTexture(*texture, sprite.PixelRect(), destination, angle, {pivot.x, 1 - pivot.y}, flipX, flipY,
                       renderer.color);
    return true;
}

}  // namespace engine
