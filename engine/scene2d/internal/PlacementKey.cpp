/*
 * Records the local position, rotation and scale of a transform and its ancestors, then walks the
 * parent chain again to see whether one of them differs.
 */
#include "engine/scene2d/internal/PlacementKey.h"

#include "engine/core/Transform.h"

namespace engine::detail {

PlacementKey::Link PlacementKey::LinkOf(const Transform& t) {
    Vector3 p = t.LocalPosition(), s = t.LocalScale();
    return {&t, p.x, p.y, t.LocalRotation(), s.x, s.y};
}

bool PlacementKey::Matches(const Transform& transform) const {
    std::size_t i = 0;
    for (const Transform* t = &transform; t; t = t->Parent(), ++i)
        if (i == _links.size() || !(_links[i] == LinkOf(*t))) return false;
    // A chain shorter than the captured one, as after leaving a parent, fails here.
    return i == _links.size();
}

void PlacementKey::Capture(const Transform& transform) {
    _links.clear();
    for (const Transform* t = &transform; t; t = t->Parent()) _links.push_back(LinkOf(*t));
}

}  // namespace engine::detail
