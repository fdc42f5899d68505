/*
 * Changes chosen axes of a position by copying the whole vector, overwriting those axes and
 * writing the copy back. The world setters read and write Position, the local ones LocalPosition;
 * a setter that mixed the two would corrupt the untouched axes of a parented object. The Vector2
 * overloads go through the two-float ones.
 */
#include "shell/runtime/TransformXts.h"

namespace shell {

void TransformXts::SetX(engine::Transform& transform, float x) {
    engine::Vector3 p = transform.Position();
    p.x = x;
    transform.SetPosition(p);
}

void TransformXts::SetY(engine::Transform& transform, float y) {
    engine::Vector3 p = transform.Position();
    p.y = y;
    transform.SetPosition(p);
}

void TransformXts::SetZ(engine::Transform& transform, float z) {
    engine::Vector3 p = transform.Position();
    p.z = z;
    transform.SetPosition(p);
}

// Both axes go in with a single write: (1, 2, 3) with x 5 and y 6 becomes (5, 6, 3).
void TransformXts::SetXY(engine::Transform& transform, float x, float y) {
    engine::Vector3 p = transform.Position();
    p.x = x;
    p.y = y;
    transform.SetPosition(p);
}

void TransformXts::SetXY(engine::Transform& transform, engine::Vector2 position) {
    SetXY(transform, position.x, position.y);
}

void TransformXts::SetLocalX(engine::Transform& transform, float x) {
    engine::Vector3 p = transform.LocalPosition();
    p.x = x;
    transform.SetLocalPosition(p);
}

void TransformXts::SetLocalY(engine::Transform& transform, float y) {
    engine::Vector3 p = transform.LocalPosition();
    p.y = y;
    transform.SetLocalPosition(p);
}

void TransformXts::SetLocalZ(engine::Transform& transform, float z) {
    engine::Vector3 p = transform.LocalPosition();
    p.z = z;
    transform.SetLocalPosition(p);
}

// The local z is carried over from the read, so depth relative to the parent stays put.
void TransformXts::SetLocalXY(engine::Transform& transform, float x, float y) {
    engine::Vector3 p = transform.LocalPosition();
    p.x = x;
    p.y = y;
    transform.SetLocalPosition(p);
}

void TransformXts::SetLocalXY(engine::Transform& transform, engine::Vector2 localPosition) {
    SetLocalXY(transform, localPosition.x, localPosition.y);
}

}  // namespace shell
