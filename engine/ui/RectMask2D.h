#pragma once
// Clips drawing and raycasts of everything below its object to its rectangle. A scroll view's
// viewport clips its content without one.
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {
    ENGINE_CLASS(RectMask2D, Component)
public:
    void Awake() override;

private:
    static void Reflect(ClassBuilder<RectMask2D>&) {}
};

}  // namespace engine
