/*
 * Helpers that turn a call's argument into the object an operation needs: the target of a handle,
 * or a matching component on the same scene object.
 */
#include "engine/core/ClassBuilder.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine::detail {

Object* ObjectArgument(const CallArgument& a) {
    const auto* h = std::get_if<Handle<Object>>(&a);
    return h ? h->Get() : nullptr;
}

Object* ComponentArgumentOn(Object* o, bool (*matches)(Object*)) {
    SceneObject* so = dynamic_cast<SceneObject*>(o);
    if (!so) {
        if (auto* c = dynamic_cast<Component*>(o)) so = c->GetSceneObject();
    }
    if (!so) return nullptr;
    // The first match in component order wins, even when o is itself a matching component further
    // on.
    for (const auto& c : so->Components())
        if (matches(c.get())) return c.get();
    return nullptr;
}

}  // namespace engine::detail
