#pragma once
namespace engine {
class DiContainer;
class SceneObject;
}  // namespace engine

namespace shell {

// The framework's service bindings, in their fixed order. Stateless.
class MonetizationInstaller {
public:
    // `adsService` and `cheatService` are the templates the ads service and the debug tool bar
    // are copied from. Throws engine::DiError on a broken binding (a missing template).
    static void Install(engine::DiContainer& container, engine::SceneObject* adsService,
                        engine::SceneObject* cheatService);
};

}  // namespace shell
