#pragma once
// The local x-y placements of an object and all its ancestors, as last seen. While they are
// unchanged the object's world map is too, and comparing them needs no trigonometry, which
// makes the per-query check of unmoved colliders several times cheaper than recomputing maps.
#include <vector>

namespace engine {

class Transform;

namespace detail {

class PlacementKey {
public:
    bool Matches(const Transform& transform) const;
    void Capture(const Transform& transform);

private:
    struct Link {
        const Transform* transform;
        float x, y, rotation, scaleX, scaleY;
        bool operator==(const Link&) const = default;
    };
    static Link LinkOf(const Transform& t);

    std::vector<Link> _links;  // the object first, then its parent and so on
};

}  // namespace detail
}  // namespace engine
