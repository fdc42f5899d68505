#include "engine/app/FrameDrawer.h"

#include "engine/core/ClassInfo.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SceneRenderer.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/internal/CanvasWalk.h"

namespace engine {

FrameDrawer::FrameDrawer() : _scene(std::make_unique<SceneRenderer>()) {}

FrameDrawer::~FrameDrawer() = default;

void FrameDrawer::PrefetchPictures(World& world, RenderDevice& device) {
    if (Camera* camera = Camera::Main()) {
        const Vector2 size(static_cast<float>(device.Width()), static_cast<float>(device.Height()));
        for (SpriteRenderer* r : _scene->CollectDrawList(*camera, size))
            if (r->sprite && r->sprite->Prefetch(device)) _prefetched.push_back(r->sprite);
    }
    // The interface's pictures as its renderer will walk them, so that nothing it skips is decoded.
    // The layout is left to the renderer, so drawing happens in the order it always has; a picture
    // that a pending layout change brings into view is decoded when it is drawn.
    UiDrawList items;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder(world)) {
        WalkCanvas(*canvas, [&](const WalkedGraphic& w) {
            if (w.clipped && !(w.clip.width > 0 && w.clip.height > 0)) return;
            items.clear();
            w.graphic->BuildDrawItems(w.placement, items);
            for (const UiDrawItem& item : items)
                if (item.sprite && item.sprite->Prefetch(device)) _prefetched.push_back(item.sprite);
        });
    }
}

void FrameDrawer::DropUndrawnPrefetches() {
    // A prefetched picture the frame drew has its texture now; any other (one the layout moved out
    // of view, say) would otherwise keep its decoded pixels until it is drawn, if ever.
    for (const std::shared_ptr<Sprite>& sprite : _prefetched) sprite->DropPrefetch();
    _prefetched.clear();
}

void FrameDrawer::CollectParticles(const SceneObject& object) {
    // As World::FindObjectsOfType finds them, without a dynamic_cast of every component.
    if (!object.ActiveInHierarchy()) return;
    static const ClassInfo& particleClass = ParticleSystem::StaticClass();
    for (const auto& component : object.Components())
        if (!component->IsPendingDestroy() && component->GetClass().IsA(particleClass))
            _particles.push_back(static_cast<ParticleSystem*>(component.get()));
    for (const Transform* child : object.GetTransform().Children()) CollectParticles(*child->GetSceneObject());
}

void FrameDrawer::Draw(World& world, RenderDevice& device) {
    // Only frames after something new was loaded or uploaded can show a picture not yet decoded.
    if (Sprite::ChangeCount() != _seenChanges || &device != _prefetchedFor) PrefetchPictures(world, device);
    _scene->Render(device);
    if (Camera* camera = Camera::Main()) {
        const Vector2 size(static_cast<float>(device.Width()), static_cast<float>(device.Height()));
        auto toDevice = [&](Vector3 p) {
            Vector3 s = camera->WorldToScreenPoint(p, size);
            return Vector2(s.x, size.y - s.y);
        };
        _particles.clear();
        for (const SceneObject* root : world.RootObjects()) CollectParticles(*root);
        for (ParticleSystem* ps : _particles)
            if (ps->IsActiveAndEnabled()) ps->Draw(device, toDevice);
    }
    if (!_ui || _uiDevice != &device) {
        _ui.reset();
        _ui = std::make_unique<UiRenderer>(device);
        _uiDevice = &device;
    }
    _ui->Draw(world);
    DropUndrawnPrefetches();
    _seenChanges = Sprite::ChangeCount();
    _prefetchedFor = &device;
}

}  // namespace engine
