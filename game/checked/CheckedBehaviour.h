#pragma once
// Base of the game's scene components whose fields the designers fill in. When one wakes it
// links its AutoLink fields from the components on its own object, logs an error for every
// designer field with a missing or meaningless value, and sets up the checked components below
// it and those it references, all before the subclass's OnAwake runs. Problems are only logged.
//
// Markers are the engine's field flags (CanBeZero, CanBeNegative, CanBeEmpty, CanHaveNullElements,
// CanBeNull, AutoLink) and the class flag CanBeAddedInRuntime, which skips the set-up.
#include <string>
#include <vector>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"

namespace game {

class CheckedBehaviour : public engine::Component {
    ENGINE_CLASS(CheckedBehaviour, engine::Component)
public:
    // The wake-up entry; subclasses put their own wake-up work in OnAwake.
    void Awake() final;

    // Links the required components (on every call), then, the first time only, validates the
    // fields and sets up the checked components of the sub-tree and those referenced by fields.
    // Also reached by the message "InitCheckedBehaviour".
    void InitCheckedBehaviour();
    bool IsInitialized() const { return isInitialized; }

    // The first / every live component on this object whose class is `type` or derives from it;
    // logs an error when there is none.
    engine::Component* GetRequiredComponent(const engine::ClassInfo& type);
    std::vector<engine::Component*> GetRequiredComponents(const engine::ClassInfo& type);

    // "<class> on object <object name>", the location used by the messages.
    std::string Location() const;

protected:
    CheckedBehaviour() = default;
    virtual void OnAwake() {}

    bool isInitialized = false;  // validation and set-up have run

private:
    static void Reflect(engine::ClassBuilder<CheckedBehaviour>& b);

    void LinkRequiredComponents();
    void ValidateFields();
    void InitLinkedObjects();
};

}  // namespace game
