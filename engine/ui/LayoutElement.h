#pragma once
// Sizes an element asks of the layout group above it, overriding what it would report itself.
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"

namespace engine {

class LayoutElement : public Component {
    ENGINE_CLASS(LayoutElement, Component)
public:
    bool ignoreLayout = false;   // the group leaves this element alone and gives it no room
    float minWidth = -1;         // canvas units; negative: not set
    float minHeight = -1;        // canvas units; negative: not set
    float preferredWidth = -1;   // canvas units; negative: not set
    float preferredHeight = -1;  // canvas units; negative: not set

private:
    static void Reflect(ClassBuilder<LayoutElement>& b);
};

}  // namespace engine
