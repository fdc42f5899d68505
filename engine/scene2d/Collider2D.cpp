/*
 * Keeps a collider in the physics scene while it is enabled and reports bad designer data. A
 * changed value only sets a flag and queues the collider; the shapes are made later, when the
 * scene calls Build, so several changes in a row can share one rebuild.
 */
#include "engine/scene2d/Collider2D.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/scene2d/internal/PhysicsScene.h"
#include "engine/scene2d/internal/ShapeBuilder.h"

namespace engine {

void Collider2D::Reflect(ClassBuilder<Collider2D>& b) {
    b.WatchedField("offset", &Collider2D::_offset, &Collider2D::Touched, CanBeZero | CanBeNegative);
}

Collider2D::Collider2D() : _shapes(std::make_unique<detail::BuiltShapes>()) {}

// A collider freed without OnDisable (its world torn down some other way) leaves nothing behind.
Collider2D::~Collider2D() {
    detail::PhysicsScene::Get().Remove(this);
}

void Collider2D::OnEnable() {
    detail::PhysicsScene::Get().Add(this);
}

void Collider2D::OnDisable() {
    detail::PhysicsScene::Get().Remove(this);
}

void Collider2D::SetOffset(Vector2 offset) {
    _offset = offset;
    ValuesChanged();
}

void Collider2D::ValuesChanged() {
    _valuesChanged = true;
    detail::PhysicsScene::Get().Pending(this);
}

bool Collider2D::Round(const detail::Affine2&, Vector2&, float&) const {
    return false;
}

void Collider2D::Build(const detail::Affine2& world, detail::ShapeBuilder& out) {
    std::string problem = BuildShapes(world, out);
    // Checked only when BuildShapes found nothing wrong, so its more specific message is kept.
    if (problem.empty() && !world.IsFinite())
        problem = "the object's placement is not finite; it hits nothing";
    if (!problem.empty() && problem != _reportedProblem) {
        Log::Warning(GetClass().name + " on " +
                     (GetSceneObject() ? GetSceneObject()->DebugName() : "no object") + ": " + problem);
    }
    // Stored even when empty: a problem that goes away and later comes back is logged again, while
    // one that persists through rebuilds is logged once.
    _reportedProblem = problem;
}

}  // namespace engine
