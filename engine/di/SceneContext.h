#pragma once
// The dependency-injection root of a scene. Put one on an object of the scene and list its
// installers; with the hook installed on the world (once, at start):
//
//   engine::RegisterDiClasses();                       // scene files can name SceneContext
//   engine::SceneContext::InstallSceneHook(world);
//
// every scene built afterwards goes: the installers' InstallBindings in list order, then the
// eager instances, then every component of the scene is injected (inactive ones too), then the
// scene wakes, and at the start of the next frame, before any other Start or Update of the scene,
// the container's initialise pass runs once.
//
// An installation that fails (a DiError or a throwing constructor) is logged with the scene's
// context object and leaves the scene uninjected; InstallError() tells what happened.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/di/SceneInstaller.h"

namespace engine {

class DiContainer;
class World;

class SceneContext final : public Component {
    ENGINE_CLASS(SceneContext, Component)
public:
    // Run in this order; missing entries are logged and skipped.
    std::vector<Handle<SceneInstaller>> installers;

    SceneContext();
    ~SceneContext() override;

    // Registers the scene-built hook on `world`; returns its id for World::RemoveSceneBuiltHook.
    // A scene with more than one SceneContext uses the first (depth first from its roots).
    static int InstallSceneHook(World& world);

    // The scene's container; null until the scene was installed.
    DiContainer* Container() const { return _container.get(); }
    bool IsInstalled() const { return _installed; }
    // Empty unless the installation failed.
    const std::string& InstallError() const { return _installError; }

    // Called by the initialise-pass object the hook makes.
    void RunInitializePass();

private:
    using Retired = std::vector<std::unique_ptr<DiContainer>>;
    static void Reflect(ClassBuilder<SceneContext>& b);
    void Install(World& world, const std::vector<SceneObject*>& sceneRoots);

    std::unique_ptr<DiContainer> _container;
    // Where the container goes when this context dies: it stays until the next scene is built,
    // so components of the old scene that are destroyed after this one still find their services.
    std::weak_ptr<Retired> _retired;
    std::string _installError;
    bool _installed = false;
};

}  // namespace engine
