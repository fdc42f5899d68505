/*
 * Sets up components through reflection: links required components into AutoLink fields, reports
 * badly filled public fields, then passes the set-up on to other checked components. Awake starts
 * it, and InitCheckedBehaviour runs the steps in order, with isInitialized keeping validation and
 * propagation to one run per component. Propagation goes two ways, by a broadcast on the scene
 * object and by following component references held in fields. Problems are logged as errors and
 * do not stop the set-up.
 */
#include "game/checked/CheckedBehaviour.h"

#include <algorithm>
#include <optional>

#include "engine/core/LogText.h"
#include "engine/log/Log.h"
#include "game/checked/FormatDouble.h"

namespace game {
namespace {

using engine::ClassInfo;
using engine::FieldInfo;
using engine::FieldKind;
using engine::TypeOps;

// The instance fields a class level sees: its own of any access, and the public ones it inherits.
std::vector<const FieldInfo*> InstanceFieldsSeenBy(const ClassInfo& level) {
    // Walks from the level up to the root, so its own fields come before inherited ones. A
    // parent's private field is left out here but turns up when that parent is itself passed as
    // the level.
    std::vector<const FieldInfo*> out;
    for (const ClassInfo* c = &level; c; c = c->parent)
        for (const FieldInfo& f : c->fields)
            if (!f.Has(engine::Static) && (c == &level || f.IsPublic())) out.push_back(&f);
    return out;
}

// CheckedBehaviour itself does not count, and null gives false, so a walk up the parents can use
// this as its loop condition.
bool IsStrictCheckedClass(const ClassInfo* c) {
    return c && c != &CheckedBehaviour::StaticClass() && c->IsA(CheckedBehaviour::StaticClass());
}

bool IsReferenceKind(FieldKind k) {
    return k == FieldKind::ObjectRef || k == FieldKind::ComponentRef || k == FieldKind::ResourceRef;
}

// True when a reference value names nothing (or a destroyed object).
bool IsNullReference(const TypeOps& ops, const void* value) {
    // A type without an isNull operation counts as not null.
    return ops.isNull && ops.isNull(value);
}

// Zero and negative are separate permissions: with CanBeZero alone, 0 passes and -2 is reported;
// with CanBeNegative alone, -2 passes and 0 is reported. NaN fails both comparisons and so gives
// no problem.
std::optional<std::string> CheckNumber(const FieldInfo& f, double value, const std::string& location) {
    if (value == 0 && !f.Has(engine::CanBeZero))
        return f.name + " is " + FormatDouble(value) + " in " + location +
               ". It can't be 0. You should set it to something != 0 in the Inspector";
    if (value < 0 && !f.Has(engine::CanBeNegative))
        return f.name + " is " + FormatDouble(value) + " in " + location +
               ". It can't be < 0. You should set it to something >= 0 in the Inspector";
    return std::nullopt;
}

}  // namespace

// The name has to stay the same as the string broadcast in InitCheckedBehaviour.
void CheckedBehaviour::Reflect(engine::ClassBuilder<CheckedBehaviour>& b) {
    b.Operation("InitCheckedBehaviour", &CheckedBehaviour::InitCheckedBehaviour);
}

std::string CheckedBehaviour::Location() const {
    return GetClass().name + " on object " + (GetSceneObject() ? engine::LogText::Quote(GetSceneObject()->Name()) : std::string());
}

// A class flagged CanBeAddedInRuntime skips only the automatic start; a direct call to
// InitCheckedBehaviour still sets it up. OnAwake runs in both cases, after any set-up.
void CheckedBehaviour::Awake() {
    if (GetClass().HasFlag(engine::CanBeAddedInRuntime)) {
        engine::Log::Info(Location() + " can be added in runtime, it skips the set-up");
    } else {
        InitCheckedBehaviour();
    }
    OnAwake();
}

void CheckedBehaviour::InitCheckedBehaviour() {
    // Linking comes before the early return, so a repeated call refreshes the links, and before
    // validation, so that linked arrays are already filled when checked for null elements.
    LinkRequiredComponents();
    if (isInitialized) return;
    // Set before the broadcast and the linked objects: two components that refer to each other
    // would otherwise call back and forth without end.
    isInitialized = true;
    ValidateFields();
    if (engine::SceneObject* object = GetSceneObject())
        object->BroadcastMessage("InitCheckedBehaviour", {}, false);
    InitLinkedObjects();
}

// Takes the first match in component order; a subclass of the type also matches, and components
// awaiting destruction are passed over.
engine::Component* CheckedBehaviour::GetRequiredComponent(const ClassInfo& type) {
    if (engine::SceneObject* object = GetSceneObject())
        for (const auto& c : object->Components())
            if (!c->IsPendingDestroy() && c->GetClass().IsA(type)) return c.get();
    engine::Log::Error("Component " + type.name + " is required by " + Location() +
                       " but the component is missing");
    return nullptr;
}

std::vector<engine::Component*> CheckedBehaviour::GetRequiredComponents(const ClassInfo& type) {
    std::vector<engine::Component*> out;
    if (engine::SceneObject* object = GetSceneObject())
        for (const auto& c : object->Components())
            if (!c->IsPendingDestroy() && c->GetClass().IsA(type)) out.push_back(c.get());
    if (out.empty())
        engine::Log::Error("Component " + type.name + " is required by " + Location() +
                           " but the component is missing");
    return out;
}

// Each class level is handled with its own requirements, from the most derived up to the last one
// below CheckedBehaviour. That way a private field of a base class is linked on the base's turn.
void CheckedBehaviour::LinkRequiredComponents() {
    for (const ClassInfo* level = &GetClass(); IsStrictCheckedClass(level); level = level->parent) {
        std::vector<const ClassInfo*> required;
        for (const auto& declaration : level->requiredComponents)
            required.insert(required.end(), declaration.begin(), declaration.end());
        // Compares for the exact class: requiring a base type does not link a field declared with
        // a derived type.
        auto isRequired = [&](const ClassInfo* type) {
            return type && std::find(required.begin(), required.end(), type) != required.end();
        };
        if (required.empty()) continue;

        for (const FieldInfo* f : InstanceFieldsSeenBy(*level)) {
            if (!f->Has(engine::AutoLink)) continue;
            const TypeOps& ops = *f->ops;
            void* value = f->address(this);
            if (ops.kind == FieldKind::Array && ops.element->kind == FieldKind::ComponentRef) {
                const ClassInfo* elementType = ops.element->refClass();
                if (!isRequired(elementType)) continue;
                std::vector<engine::Component*> found = GetRequiredComponents(*elementType);
                // The array takes the size of the result, replacing what it held; with nothing
                // found it ends up empty.
                ops.resize(value, found.size());
                for (std::size_t i = 0; i < found.size(); ++i)
                    ops.element->setRef(ops.at(value, i), found[i]);
            } else if (ops.kind == FieldKind::ComponentRef) {
                const ClassInfo* type = ops.refClass();
                if (!isRequired(type)) continue;
                // A missing component stores null here, over any earlier value, after the error is
                // logged.
                ops.setRef(value, GetRequiredComponent(*type));
            }
        }
    }
}

void CheckedBehaviour::ValidateFields() {
    const std::string location = Location();
    for (const FieldInfo* f : GetClass().AllFields()) {
        // Judged by the declaring class, so fields that come from CheckedBehaviour or the engine's
        // own bases are not checked.
        if (!IsStrictCheckedClass(f->declaringClass)) continue;
        if (!f->IsPublic() || f->Has(engine::HideInInspector) || !f->IsStored()) continue;
        const TypeOps& ops = *f->ops;
        void* value = f->address(this);
        std::optional<std::string> problem;
        switch (ops.kind) {
            case FieldKind::Int32:
            case FieldKind::Float:
            case FieldKind::Double:
                if (auto number = ops.asDouble(value)) problem = CheckNumber(*f, *number, location);
                break;
            case FieldKind::String:
                if (ops.asString(value)->empty() && !f->Has(engine::CanBeEmpty))
                    problem = f->name + " is empty in " + location +
                              ". You should set some text for it in the Inspector";
                break;
            case FieldKind::Array: {
                if (f->Has(engine::CanHaveNullElements) || !IsReferenceKind(ops.element->kind)) break;
                std::size_t n = ops.size(value);
                // Stops at the first null, giving one message per array; an empty array passes.
                for (std::size_t i = 0; i < n; ++i) {
                    if (IsNullReference(*ops.element, ops.at(value, i))) {
                        problem = "A null element found in array " + f->name + " in " + location +
                                  ". Make sure you set up the links to all array elemens in Inspector";
                        break;
                    }
                }
                break;
            }
            default:
                break;  // references are read, not checked; bools, colours, vectors never
        }
        if (problem) engine::Log::Error(*problem);
    }
}

void CheckedBehaviour::InitLinkedObjects() {
    // Collected first: setting up another component may relink fields of this one.
    std::vector<engine::Handle<CheckedBehaviour>> linked;
    for (const FieldInfo* f : InstanceFieldsSeenBy(GetClass())) {
        const TypeOps& ops = *f->ops;
        void* value = f->address(this);
        if (ops.kind == FieldKind::ComponentRef) {
            // The cast looks at the actual object, so a field declared with a more general type is
            // followed too; a null reference yields null and is skipped.
            if (auto* checked = dynamic_cast<CheckedBehaviour*>(ops.getRef(value)))
                linked.emplace_back(checked);
        } else if (ops.kind == FieldKind::Array && ops.element->kind == FieldKind::ComponentRef) {
            const ClassInfo* elementType = ops.element->refClass();
            // Arrays are filtered by their declared element class before any element is read.
            if (!elementType || !elementType->IsA(StaticClass())) continue;
            std::size_t n = ops.size(value);
            for (std::size_t i = 0; i < n; ++i)
                if (auto* checked = dynamic_cast<CheckedBehaviour*>(ops.element->getRef(ops.at(value, i))))
                    linked.emplace_back(checked);
        }
    }
    // Handles are resolved just before use, since an earlier set-up in this loop may have
    // destroyed a later target. A component listed twice is harmless: its second call relinks and
    // returns.
    for (auto& h : linked)
        if (CheckedBehaviour* c = h.Get()) c->InitCheckedBehaviour();
}

}  // namespace game
