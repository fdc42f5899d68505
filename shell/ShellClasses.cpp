/*
 * Registers the shell's component classes with engine::ClassRegistry, one Add per class and with
 * no state of its own; a new shell component needs its own Add here before scene files can name
 * it.
 */
#include "shell/ShellClasses.h"

#include "engine/core/ClassRegistry.h"
#include "shell/external/ExternalCmdsService.h"
#include "shell/external/PortalPageListener.h"
#include "shell/gate/ParentalGate.h"
#include "shell/runtime/ApplicationEventService.h"
#include "shell/runtime/GlobalRoutinePlayer.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"

namespace shell {

void RegisterShellClasses() {
    engine::ClassRegistry::Add<OryxMainThreadDispatcher>();
    engine::ClassRegistry::Add<GlobalRoutinePlayer>();
    engine::ClassRegistry::Add<ApplicationEventService>();
    engine::ClassRegistry::Add<ExternalCmdsService>();
    engine::ClassRegistry::Add<PortalPageListener>();
    engine::ClassRegistry::Add<ParentalGate>();
}

}  // namespace shell
