/*
 * Computes world placement from local values on demand by walking the parent chain, and keeps the
 * hierarchy itself. Nothing derived is cached except the watch counts, which each transform holds
 * for its whole subtree so that a change can tell at once whether to report. Those counts must
 * move with a subtree, so parent links are changed only in AttachTo. SetParent goes through the
 * owning SceneObject, which attaches, restores the placement and then informs the World.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Positive angles turn x towards y: (1, 0) by 90 degrees gives about (0, 1). z is left alone.
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    double r = degrees * std::numbers::pi / 180.0;
    double c = std::cos(r), s = std::sin(r);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c), v.z};
}

// An axis scaled to 0 cannot be inverted; it yields 0 instead of infinity or NaN.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }

}  // namespace

Transform::~Transform() {
    // Raised while the watches still count, so listeners can read them. The loop after it returns
    // whatever is left, which also lowers the ancestors' counts.
    if (_watches != 0) WatchedDestroyed().Invoke(*this);
    while (_watches != 0) Unwatch();
}

// Never destroyed: transforms of a world that outlives static destruction still report.
Event<Transform&>& Transform::PlacementChanged() {
    static auto* event = new Event<Transform&>();
    return *event;
}

Event<Transform&>& Transform::WatchedDestroyed() {
    static auto* event = new Event<Transform&>();
    return *event;
}

void Transform::Watch() {
    ++_watches;
    CountWatchesUp(1);
}

void Transform::Unwatch() {
    if (_watches == 0) return;
    --_watches;
    CountWatchesUp(-1);
}

void Transform::CountWatchesUp(std::int64_t count) {
    // The sum is made in 64 bits, so a count of -1 subtracts properly from the unsigned field.
    for (Transform* t = this; t; t = t->_parent) t->_watchesBelow = static_cast<std::uint32_t>(t->_watchesBelow + count);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move; InverseTransformPoint undoes these in reverse, starting from
    // the outermost parent.
    Vector3 p = Rotate(Vector3::Scale(local, _localScale), _localRotation) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    p = Rotate(p - _localPosition, -_localRotation);
    return {SafeDiv(p.x, _localScale.x), SafeDiv(p.y, _localScale.y), SafeDiv(p.z, _localScale.z)};
}

Vector3 Transform::Position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(Vector3 p) { SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p); }

// Angles are summed without wrapping, so the result can pass 360.
float Transform::Rotation() const { return _parent ? _parent->Rotation() + _localRotation : _localRotation; }

void Transform::SetRotation(float degrees) { SetLocalRotation(_parent ? degrees - _parent->Rotation() : degrees); }

Vector3 Transform::LossyScale() const {
    return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void Transform::AttachTo(Transform* parent) {
    // The whole subtree's watches leave the old ancestors and join the new ones: moving a subtree
    // with 2 watches takes 2 from each old ancestor and adds 2 to each new one.
    const std::int64_t below = _watchesBelow;
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        if (below != 0) _parent->CountWatchesUp(-below);
    }
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        if (below != 0) parent->CountWatchesUp(below);
    }
    Changed();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // World values must be taken before the move, because afterwards they would be derived from
    // the new parent.
    Vector3 position = Position();
    float rotation = Rotation();
    Vector3 scale = LossyScale();
    // By the time this runs, _parent is already the new parent, so the setters convert into its
    // space. Each setter reports a change of its own, after the one from AttachTo.
    _owner->ReparentTo(parent, [&] {
        if (!worldPositionStays) return;
        SetPosition(position);
        SetRotation(rotation);
        Vector3 ps = _parent ? _parent->LossyScale() : Vector3::One();
        // World scale 6 under a parent of scale 2 becomes local scale 3.
        SetLocalScale({SafeDiv(scale.x, ps.x), SafeDiv(scale.y, ps.y), SafeDiv(scale.z, ps.z)});
    });
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return _owner->RootSiblingIndex();
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return _owner->SetRootSiblingIndex(index);
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts positions after removal: in [A, B, C], moving A to 1 gives [B, A, C].
    // Clamping lets SetAsLastSibling pass a huge number.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with the name is taken and there is no going back: for "Arm/Hand", a
        // second "Arm" is not tried if the first lacks "Hand".
        for (Transform* c : current->_children)
            if (c->_owner->Name() == name) {
                next = c;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // Still being at the start means the path was empty, which finds nothing.
    return const_cast<Transform*>(current == this ? nullptr : current);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

}  // namespace engine
