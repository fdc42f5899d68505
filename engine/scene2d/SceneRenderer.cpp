#include "engine/scene2d/SceneRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "engine/core/ClassInfo.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SortingLayers.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/scene2d/internal/Affine2.h"

namespace engine {
namespace {

bool Meets(const Bounds& b, const Rect& view) {
    Vector3 lo = b.Min(), hi = b.Max();
    return hi.x >= view.XMin() && lo.x <= view.XMax() && hi.y >= view.YMin() && lo.y <= view.YMax();
}

// The object's world map as a turn of a scaled rectangle, which is what the device draws.
struct Placement {
    float angle = 0;  // degrees, anticlockwise
    Vector2 scale;    // along the turned axes; negative mirrors
};

Placement Place(const Transform& t) {
    detail::Affine2 m = detail::Affine2::WorldOf(t);
    float turn = t.Rotation();
    double r = -turn * std::numbers::pi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    // The map with the object's own turn taken off; a plain scale for every object whose
    // parents' scales do not skew it (a child turned by 90 degrees under an uneven scale, too).
    double p = cs * m.a - sn * m.b, q = sn * m.a + cs * m.b;
    double u = cs * m.c - sn * m.d, v = sn * m.c + cs * m.d;
    double tolerance = 1e-5 * (std::abs(p) + std::abs(q) + std::abs(u) + std::abs(v));
    if (std::abs(q) <= tolerance && std::abs(u) <= tolerance)
        return {turn, {static_cast<float>(p), static_cast<float>(v)}};
    // Skewed: keep the direction and length of the local x axis and the area; the skew is lost.
    double width = std::hypot(m.a, m.b);
    if (width == 0) return {turn, {0, 0}};
    double height = (static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c) / width;
    return {static_cast<float>(std::atan2(m.b, m.a) * 180.0 / std::numbers::pi),
            {static_cast<float>(width), static_cast<float>(height)}};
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
            Log::Warning(fmt::format("Camera on {}: orthographicSize {} is not above 0; no sprites are drawn",
                                     camera.GetSceneObject()->DebugName(), camera.orthographicSize));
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
    // The class tables' parent links rather than dynamic_cast, whose failures compare type names
    // as strings; the walk meets every component of the scene each frame.
    static const ClassInfo& spriteClass = SpriteRenderer::StaticClass();
    for (const auto& component : object.Components()) {
        if (!component->GetClass().IsA(spriteClass)) continue;
        auto* r = static_cast<SpriteRenderer*>(component.get());
        if (!r->IsVisible()) continue;
        int position = hierarchy++;
        if (!Meets(r->Bounds(), view)) continue;
        _entries.push_back({SortingLayers::OrderOf(r->sortingLayerName), r->sortingOrder, position, r});
    }
    for (const Transform* child : object.GetTransform().Children())
        Collect(*child->GetSceneObject(), view, hierarchy);
}

bool SceneRenderer::Draw(RenderDevice& device, const Camera& camera, const SpriteRenderer& renderer,
                         Vector2 screenSize) {
    Sprite& sprite = *renderer.sprite;
    Texture* texture = sprite.GetTexture(device);
    if (!texture) return false;
    const Transform& t = renderer.GetTransform();
    Placement placed = Place(t);
    // A negative scale mirrors; mirroring both ways is a half turn, which the flips also give.
    bool flipX = renderer.flipX != (placed.scale.x < 0);
    bool flipY = renderer.flipY != (placed.scale.y < 0);
    Vector2 pivot = sprite.Pivot();
    if (flipX) pivot.x = 1 - pivot.x;
    if (flipY) pivot.y = 1 - pivot.y;
    float pixelsPerUnit = screenSize.y / (2 * camera.orthographicSize);
    Vector2 size = Vector2::Scale(sprite.WorldSize(), {std::abs(placed.scale.x), std::abs(placed.scale.y)}) *
                   pixelsPerUnit;
    Vector3 at = camera.WorldToScreenPoint(t.Position(), screenSize);
    // The device counts y down from the top.
    Rect destination{at.x - pivot.x * size.x, screenSize.y - at.y - (1 - pivot.y) * size.y, size.x, size.y};
    if (!Finite(destination) || !std::isfinite(placed.angle) || size.x <= 0 || size.y <= 0) return false;
    // Anticlockwise in the world is anticlockwise on screen too, which the device calls negative.
    float angle = -(placed.angle - camera.GetTransform().Rotation());
    device.DrawTexture(*texture, sprite.PixelRect(), destination, angle, {pivot.x, 1 - pivot.y}, flipX, flipY,
                       renderer.color);
    return true;
}

}  // namespace engine
