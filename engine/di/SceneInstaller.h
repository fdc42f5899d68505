#pragma once
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"

namespace engine {

class DiContainer;

// A scene component that declares service bindings. Listed in a SceneContext's `installers`,
// it runs once when its scene is built, before anything in the scene wakes or is injected.
class SceneInstaller : public Component {
    ENGINE_CLASS(SceneInstaller, Component)
public:
    // Bindings only: instances are made after every installer ran.
    virtual void InstallBindings(DiContainer& container) = 0;

private:
    static void Reflect(ClassBuilder<SceneInstaller>&) {}
};

}  // namespace engine
