#pragma once
// One table per reflected class: its fields with their markers, the components it requires on
// its object, its bindable operations and its injection points. The same table drives scene
// loading, cloning, designer-field checks, button bindings and dependency injection.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeOps.h"

namespace engine {

class Component;
class ClassInfo;

struct FieldInfo {
    std::string name;
    const TypeOps* ops = nullptr;
    std::uint32_t flags = NoFlags;
    const ClassInfo* declaringClass = nullptr;
    // Address of the value inside an instance (ignored for class-wide fields).
    std::function<void*(Object*)> address;

    bool Has(FieldFlags f) const { return (flags & f) != 0; }
    bool IsPublic() const { return !Has(Private); }
    bool IsStored() const { return !Has(NonSerialized); }
};

enum class ArgKind { None, Bool, Int, Float, String, Object };

// The argument of a bound operation, as stored in scene data.
using CallArgument = std::variant<std::monostate, bool, int, float, std::string, Handle<Object>>;

struct OperationInfo {
    std::string name;
    ArgKind argKind = ArgKind::None;
    std::function<void(Object* target, const CallArgument& arg)> invoke;
};

// Looks services up for injection; implemented by the dependency-injection container.
class ServiceResolver {
public:
    virtual ~ServiceResolver() = default;
    // The instance bound to `type`, already cast to it; null when nothing is bound.
    virtual void* Resolve(std::type_index type) = 0;
};

struct InjectionInfo {
    std::string name;  // field or operation name, for messages
    std::function<void(Object* target, ServiceResolver& resolver)> inject;
};

enum ClassFlags : std::uint32_t {
    NoClassFlags = 0,
    CanBeAddedInRuntime = 1u << 0,  // a checked class that skips its wake-up set-up
};

class ClassInfo {
public:
    std::string name;
    const ClassInfo* parent = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // null for abstract classes
    std::vector<FieldInfo> fields;                       // declared by this class only
    std::vector<OperationInfo> operations;               // declared by this class only
    std::vector<std::vector<const ClassInfo*>> requiredComponents;  // one list per declaration
    std::vector<InjectionInfo> injectedFields;
    std::vector<InjectionInfo> injectedMethods;  // marked Construct operations
    std::uint32_t classFlags = NoClassFlags;
    bool hasUpdate = false;
    bool hasLateUpdate = false;

    bool IsA(const ClassInfo& other) const {
        for (const ClassInfo* c = this; c; c = c->parent)
            if (c == &other) return true;
        return false;
    }
    bool HasFlag(ClassFlags f) const { return (classFlags & f) != 0; }
    // Fields of this class and its ancestors, ancestors first.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(std::string_view fieldName) const;
    // Looks in this class, then its ancestors.
    const OperationInfo* FindOperation(std::string_view operationName) const;
};

}  // namespace engine
