/*
 * Builds one dependency container per scene from a world hook and hands it on when the scene dies.
 * The hook empties the list of retired containers, picks the first context it finds and installs
 * it: bindings, then eager instances, then injection of each root. The initialise pass comes
 * later, through a runner object that calls back into the context. The hook and the context share
 * the retired list, which the context holds only weakly.
 */
#include "engine/di/SceneContext.h"

#include <exception>

#include "engine/core/World.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InitializePassRunner.h"
#include "engine/log/Log.h"

namespace engine {

SceneContext::SceneContext() = default;

// If the hook and its list are already gone, the lock gives null and the container is deleted here
// with its member.
SceneContext::~SceneContext() {
    if (!_container) return;
    if (auto retired = _retired.lock()) retired->push_back(std::move(_container));
}

void SceneContext::Reflect(ClassBuilder<SceneContext>& b) {
    b.Field("installers", &SceneContext::installers);
}

int SceneContext::InstallSceneHook(World& world) {
    // Owned by the hook, so containers still waiting here go with the world after its objects.
    auto retired = std::make_shared<Retired>();
    return world.AddSceneBuiltHook([retired](World& w, const std::vector<SceneObject*>& roots) {
        // The previous scene's objects are gone by now, and with them every user of these.
        retired->clear();
        SceneContext* chosen = nullptr;
        for (SceneObject* root : roots) {
            for (SceneContext* context : root->GetComponentsInChildren<SceneContext>(true)) {
                if (!chosen) {
                    chosen = context;
                } else {
                    Log::Error(context->DebugName() + " is ignored: the scene already has the " +
                               chosen->DebugName());
                }
            }
        }
        if (!chosen) return;
        chosen->_retired = retired;
        chosen->Install(w, roots);
    });
}

void SceneContext::Install(World& world, const std::vector<SceneObject*>& sceneRoots) {
    // Also true after a failed installation, because the container is kept then; a failed context
    // is not tried again.
    if (_container) {
        Log::Warning(DebugName() + " was already installed");
        return;
    }
    // Installers and constructors run arbitrary code before the injection loop, so roots are held
    // by handle and one destroyed meanwhile is skipped.
    std::vector<Handle<SceneObject>> roots(sceneRoots.begin(), sceneRoots.end());
    // Made and woken before anything else of the scene, so that its Start is the first one.
    SceneObject* runnerObject = world.CreateObject("SceneContext initialise pass");
    runnerObject->AddComponent<InitializePassRunner>()->context = Handle<SceneContext>(this);

    _container = std::make_unique<DiContainer>(world);
    try {
        for (std::size_t i = 0; i < installers.size(); ++i) {
            SceneInstaller* installer = installers[i].Get();
            if (!installer) {
                Log::Error(DebugName() + ": installer " + std::to_string(i) + " is missing");
                continue;
            }
            installer->InstallBindings(*_container);
        }
        _container->CompleteInstallation();
        for (const Handle<SceneObject>& root : roots)
            if (SceneObject* r = root.Get()) _container->InjectTree(*r);
    } catch (const std::exception& e) {
        _installError = e.what();
        Log::Error(DebugName() + ": the scene's installation failed: " + _installError);
        // Without the runner no initialise pass is started for a scene that was only partly set
        // up.
        world.Destroy(runnerObject);
        return;
    }
    _installed = true;
}

// Tests the flag and not the container, since a failed installation leaves a container behind.
void SceneContext::RunInitializePass() {
    if (_installed) _container->RunInitializePass();
}

}  // namespace engine
