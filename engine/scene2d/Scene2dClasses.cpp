/*
 * Adds the 2D component classes to the class registry, which has to happen before a scene file
 * naming them is loaded; a new component type needs its own line here.
 */
#include "engine/scene2d/Scene2dClasses.h"

#include "engine/core/ClassRegistry.h"
#include "engine/scene2d/BoxCollider2D.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/CircleCollider2D.h"
#include "engine/scene2d/PolygonCollider2D.h"
#include "engine/scene2d/SpriteRenderer.h"

namespace engine {

void RegisterScene2dClasses() {
    ClassRegistry::Add<SpriteRenderer>();
    ClassRegistry::Add<Camera>();
    ClassRegistry::Add<BoxCollider2D>();  // with its base, Collider2D
    ClassRegistry::Add<CircleCollider2D>();
    ClassRegistry::Add<PolygonCollider2D>();
}

}  // namespace engine
