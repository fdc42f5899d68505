#pragma once
#include "engine/core/ClassBuilder.h"
#include "engine/core/Handle.h"
#include "engine/di/IInitializable.h"
#include "engine/di/SceneInstaller.h"

namespace engine {
class DiContainer;
class SceneObject;
}  // namespace engine

namespace shell {

// The composition root: the main scene's installer. Binds itself for the initialise pass and the
// framework's services, and starts the ads service once everything is installed and injected.
class BootStrapInstaller final : public engine::SceneInstaller, public engine::IInitializable {
    ENGINE_CLASS(BootStrapInstaller, engine::SceneInstaller)
public:
    void InstallBindings(engine::DiContainer& container) override;
    void Initialize() override;

private:
    static void Reflect(engine::ClassBuilder<BootStrapInstaller>& b);

    engine::Handle<engine::SceneObject> _adsService;    // template carrying the AdsService component
    engine::Handle<engine::SceneObject> _cheatService;  // template carrying the CheatService component
    engine::DiContainer* _container = nullptr;          // the scene's, set by InstallBindings
};

}  // namespace shell
