#pragma once
// The web build has no Box2D. The shared collider headers name their body `b2Body` (declared
// only); on the web build that body is this: the collider's shapes for the point query.
#include "engine/scene2d/internal/PointShapes.h"

class b2Body : public engine::detail::PointShapes {};
