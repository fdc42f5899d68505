/*
 * Registers the debug tools' component classes, the tool bar, its buttons, the gesture catcher and
 * the panels, with the engine's class registry in one call. It has to run before a scene or panel
 * template that names one of these classes is loaded. A new panel or component needs its own line
 * here, while plain data types such as CheatToolList are not components and stay out.
 */
#include "debug_tools/DebugToolsClasses.h"

#include "debug_tools/BaseCheatPanel.h"
#include "debug_tools/BtnCheatTool.h"
#include "debug_tools/CheatBtnForTrustedDevice.h"
#include "debug_tools/CheatService.h"
#include "debug_tools/GestureCodeCatcher.h"
#include "debug_tools/panels/AdsBtn.h"
#include "debug_tools/panels/AdsCheatPanel.h"
#include "debug_tools/panels/ConsentCheatPanel.h"
#include "debug_tools/panels/GeneralCheatPanel.h"
#include "debug_tools/panels/OpenAdInspectorButton.h"
#include "debug_tools/panels/SimpleFpsMeter.h"
#include "engine/core/ClassRegistry.h"

namespace debug_tools {

void RegisterDebugToolsClasses() {
    engine::ClassRegistry::Add<CheatService>();
    engine::ClassRegistry::Add<BtnCheatTool>();
    engine::ClassRegistry::Add<BaseCheatPanel>();
    engine::ClassRegistry::Add<CheatBtnForTrustedDevice>();
    engine::ClassRegistry::Add<GestureCodeCatcher>();
    engine::ClassRegistry::Add<GeneralCheatPanel>();
    engine::ClassRegistry::Add<AdsBtn>();
    engine::ClassRegistry::Add<AdsCheatPanel>();
    engine::ClassRegistry::Add<SimpleFpsMeter>();
    engine::ClassRegistry::Add<OpenAdInspectorButton>();
    engine::ClassRegistry::Add<ConsentCheatPanel>();
}

}  // namespace debug_tools
