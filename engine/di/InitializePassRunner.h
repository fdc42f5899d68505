#pragma once
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class SceneContext;

// Made by the scene hook on an object of its own before anything of the scene wakes, so its
// Start is the first of the scene's Starts: it runs the context's initialise pass, then goes.
class InitializePassRunner final : public Component {
    ENGINE_CLASS(InitializePassRunner, Component)
public:
    Handle<SceneContext> context;

    void Start() override;

private:
    static void Reflect(ClassBuilder<InitializePassRunner>&) {}
};

}  // namespace engine
