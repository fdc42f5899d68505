#pragma once
// Marks the background object, so that the blur toggle can reach it from anywhere.
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class backg : public engine::Component {
    ENGINE_CLASS(backg, engine::Component)
public:
    // The object of the last backg to start; null once that object is gone.
    static inline engine::Handle<engine::SceneObject> BG;

    void Start() override;

private:
    static void Reflect(engine::ClassBuilder<backg>&) {}
};

}  // namespace game
