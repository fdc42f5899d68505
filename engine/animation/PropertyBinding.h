#pragma once
// Where one curve of a clip writes: the transform of an object below the animator's, or a
// reflected field of one of that object's components, found by class name and field name
// through the reflection tables (so no animated class is known at compile time).
//
// The component type matches a component whose class, or any ancestor class, has that name.
// Transform properties: localPosition, localScale (vector3) and localRotation (float, degrees).
// Fields: float and double take float curves; bool, Vector2, Vector3 and Color take curves of
// their own type.
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Handle.h"

namespace engine {

class Component;
class SceneObject;

class PropertyBinding {
public:
    // An unbound binding with `problem` set when the object, component or field is missing or
    // the field's type does not match the curve's.
    static PropertyBinding Resolve(SceneObject& root, const AnimationCurve& curve, std::string& problem);

    bool IsBound() const { return _target != Target::None; }
    // False (and nothing written) when the target object or component has gone.
    bool Write(const CurveValue& value) const;

private:
    enum class Target { None, LocalPosition, LocalScale, LocalRotation, Field };

    Target _target = Target::None;
    Handle<SceneObject> _object;
    Handle<Component> _component;
    const FieldInfo* _field = nullptr;
    CurveType _type = CurveType::Float;
};

}  // namespace engine
