// The members of PhysicsScene that do not depend on the broad phase, the same for the Box2D and
// the web builds.
#include "engine/scene2d/Collider2D.h"
#include "engine/scene2d/internal/PhysicsScene.h"
#include "engine/scene2d/internal/ShapeBuilder.h"

namespace engine::detail {

PhysicsScene& PhysicsScene::Get() {
    // Never destroyed: colliders of a world that outlives static destruction may still leave.
    static PhysicsScene* scene = new PhysicsScene();
    return *scene;
}

void PhysicsScene::Rebuild(Collider2D* c) {
    _shapeCount -= static_cast<int>(c->_shapes->Count());
    c->_shapes->Clear();
    ShapeBuilder builder(*c->_shapes, c->_world.IsFinite());
    c->Build(c->_world, builder);
    _shapeCount += static_cast<int>(c->_shapes->Count());
    c->_builtWorld = c->_world;
    c->_valuesChanged = false;
    c->_shapesStale = false;
}

}  // namespace engine::detail
