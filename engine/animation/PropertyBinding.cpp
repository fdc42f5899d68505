/*
 * Connects an animation curve to the place it writes, using names looked up at run time. Resolve
 * does the slow part once: it finds the object, then a transform property or a component's
 * reflected field, and checks that the curve's type fits. Write then uses the stored result
 * without any name lookup, but checks on each call that the object and component still exist.
 * Because types are settled in Resolve, Write can cast the field's address by its kind alone.
 */
#include "engine/animation/PropertyBinding.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

// Walks from the class up through its parents, so a curve that names a base class also finds a
// component of a derived class.
bool ClassIsNamed(const ClassInfo& info, const std::string& name) {
    for (const ClassInfo* c = &info; c; c = c->parent)
        if (c->name == name) return true;
    return false;
}

// The curve type a field kind takes; false for kinds that cannot be animated.
bool CurveTypeFor(FieldKind kind, CurveType& out) {
    // When this returns false, out is left unset, so the caller must not read it.
    switch (kind) {
        case FieldKind::Float:
        case FieldKind::Double:
            out = CurveType::Float;
            return true;
        case FieldKind::Bool:
            out = CurveType::Bool;
            return true;
        case FieldKind::Vector2:
            out = CurveType::Vector2;
            return true;
        case FieldKind::Vector3:
            out = CurveType::Vector3;
            return true;
        case FieldKind::Color:
            out = CurveType::Color;
            return true;
        default:
            return false;
    }
}

std::string TypeMismatch(CurveType wanted, CurveType got) {
    return std::string("the property takes a ") + AnimationCurve::TypeName(wanted) + " curve, not a " +
           AnimationCurve::TypeName(got) + " curve";
}

}  // namespace

// Each failure returns early with the target still None, which is what IsBound tests, and a
// message in problem.
PropertyBinding PropertyBinding::Resolve(SceneObject& root, const AnimationCurve& curve,
                                         std::string& problem) {
    PropertyBinding b;
    SceneObject* object = &root;
    // An empty path means the animator's own object.
    if (!curve.path.empty()) {
        Transform* t = root.GetTransform().Find(curve.path);
        if (!t) {
            problem = "no object '" + curve.path + "' below '" + root.Name() + "'";
            return b;
        }
        object = t->GetSceneObject();
    }

    // The transform is handled before the component search because its properties are set through
    // its setters, not through a field's address.
    if (curve.component == "Transform") {
        CurveType wanted = CurveType::Vector3;
        if (curve.property == "localPosition") {
            b._target = Target::LocalPosition;
        } else if (curve.property == "localScale") {
            b._target = Target::LocalScale;
        } else if (curve.property == "localRotation") {
            b._target = Target::LocalRotation;
            wanted = CurveType::Float;
        } else {
            problem = "Transform has no animatable property '" + curve.property +
                      "' (localPosition, localScale, localRotation)";
            return b;
        }
        if (curve.type != wanted) {
            // The target was chosen before the type check, so it has to be cleared again or the
            // binding would count as bound without an object.
            b._target = Target::None;
            problem = TypeMismatch(wanted, curve.type);
            return b;
        }
        b._object = object;
        b._type = curve.type;
        return b;
    }

    Component* component = nullptr;
    for (const auto& c : object->Components()) {
        // The first match in component order wins. Components already waiting to be destroyed are
        // skipped, so a live one of the same class further on can be found.
        if (c && !c->IsPendingDestroy() && ClassIsNamed(c->GetClass(), curve.component)) {
            component = c.get();
            break;
        }
    }
    if (!component) {
        problem = "no " + curve.component + " on '" + object->Name() + "'";
        return b;
    }
    // The search uses the component's own class, not the class the curve names, so a curve naming
    // a base class can still reach a field that only the derived class has.
    const FieldInfo* field = component->GetClass().FindField(curve.property);
    // A static field belongs to no single component, so it is reported as if it did not exist.
    if (!field || field->Has(Static)) {
        problem = curve.component + " has no field '" + curve.property + "'";
        return b;
    }
    CurveType wanted;
    if (!CurveTypeFor(field->ops->kind, wanted)) {
        problem = "field '" + curve.property +
                  "' cannot be animated (float, double, bool, Vector2, Vector3 or Color)";
        return b;
    }
    if (wanted != curve.type) {
        problem = TypeMismatch(wanted, curve.type);
        return b;
    }
    // Filled in only after every check has passed, so a bound field target has both its component
    // and its field.
    b._target = Target::Field;
    b._object = object;
    b._component = component;
    b._field = field;
    b._type = curve.type;
    return b;
}

// Returns false without writing once the object or component is gone, so a caller can keep its
// bindings while the scene changes.
bool PropertyBinding::Write(const CurveValue& v) const {
    SceneObject* object = _object.Get();
    if (!object) return false;
    switch (_target) {
        case Target::None:
            return false;
        case Target::LocalPosition:
            object->GetTransform().SetLocalPosition({v[0], v[1], v[2]});
            return true;
        case Target::LocalScale:
            object->GetTransform().SetLocalScale({v[0], v[1], v[2]});
            return true;
        case Target::LocalRotation:
            object->GetTransform().SetLocalRotation(v[0]);
            return true;
        case Target::Field:
            break;
    }
    Component* component = _component.Get();
    if (!component) return false;
    // The field description is held by plain pointer, so the class's reflection data must outlive
    // the binding. The casts below are right only while each kind matches the field's real type.
    void* address = _field->address(component);
    switch (_field->ops->kind) {
        case FieldKind::Float:
            *static_cast<float*>(address) = v[0];
            break;
        case FieldKind::Double:
            *static_cast<double*>(address) = v[0];
            break;
        // Curve values are numbers, so a bool switches at one half: 0.49 writes false, 0.5 writes
        // true.
        case FieldKind::Bool:
            *static_cast<bool*>(address) = v[0] >= 0.5f;
            break;
        case FieldKind::Vector2:
            *static_cast<Vector2*>(address) = Vector2{v[0], v[1]};
            break;
        case FieldKind::Vector3:
            *static_cast<Vector3*>(address) = Vector3{v[0], v[1], v[2]};
            break;
        case FieldKind::Color:
            *static_cast<Color*>(address) = Color{v[0], v[1], v[2], v[3]};
            break;
        // Resolve binds only the six kinds handled above, so a new animatable kind needs a case
        // both here and in CurveTypeFor.
        default:
            return false;
    }
    return true;
}

}  // namespace engine
