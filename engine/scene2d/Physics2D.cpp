/*
 * Forwards point queries and counts to the one physics scene shared by all callers; nothing is
 * stored here.
 */
#include "engine/scene2d/Physics2D.h"

#include "engine/scene2d/internal/PhysicsScene.h"

namespace engine {

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    std::vector<Collider2D*> results;
    detail::PhysicsScene::Get().Query(point, results);
    return results;
}

void Physics2D::OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results) {
    // Clearing keeps the vector's capacity, so a caller that reuses it saves allocations.
    results.clear();
    detail::PhysicsScene::Get().Query(point, results);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    std::vector<Collider2D*> results;
    detail::PhysicsScene::Get().Query(point, results);
    // Runs the full query and takes its first hit, which is the collider enabled earliest, not the
    // front-most one.
    return results.empty() ? nullptr : results.front();
}

int Physics2D::ColliderCount() {
    return static_cast<int>(detail::PhysicsScene::Get().ColliderCount());
}

int Physics2D::BodyCount() {
    return detail::PhysicsScene::Get().BoxCount();
}

int Physics2D::FixtureCount() {
    return detail::PhysicsScene::Get().ShapeCount();
}

}  // namespace engine
