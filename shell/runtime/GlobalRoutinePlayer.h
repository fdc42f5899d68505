#pragma once
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"

namespace shell {

// Host of the step routines of objects that are not scene components (ad adapters and their
// format scripts, the consent service, the app-open dispatcher). Its routines run on the main
// thread and stop when its object is destroyed.
class GlobalRoutinePlayer final : public engine::Component {
    ENGINE_CLASS(GlobalRoutinePlayer, engine::Component)

private:
    static void Reflect(engine::ClassBuilder<GlobalRoutinePlayer>&) {}
};

}  // namespace shell
