/*
 * Makes the engine's component classes known by calling each module's registration in turn, then
 * adds the localized text class to the class registry itself.
 */
#include "engine/EngineClasses.h"

#include "engine/animation/MediaClasses.h"
#include "engine/core/ClassRegistry.h"
#include "engine/di/RegisterDiClasses.h"
#include "engine/localization/LocalizedText.h"
#include "engine/scene2d/Scene2dClasses.h"
#include "engine/ui/UiClasses.h"

namespace engine {

void RegisterEngineClasses() {
    RegisterScene2dClasses();
    RegisterUiClasses();
    RegisterMediaClasses();
    RegisterDiClasses();
    ClassRegistry::Add<LocalizedText>();
}

}  // namespace engine
