#pragma once
// Kept for the scenes that carry it; it does nothing.
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"

namespace game {

class Preloader : public engine::Component {
    ENGINE_CLASS(Preloader, engine::Component)

private:
    static void Reflect(engine::ClassBuilder<Preloader>&) {}
};

}  // namespace game
