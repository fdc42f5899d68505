#pragma once
// Resizes its own element to what its content asks for (its layout group or text), keeping the
// anchors; for example a scroll view's content that grows with its list.
#include <array>
#include <string_view>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

template <>
struct EnumNames<FitMode> {
    static constexpr std::array<std::string_view, 3> names{"Unconstrained", "MinSize", "PreferredSize"};
};

class ContentSizeFitter : public Component {
    ENGINE_CLASS(ContentSizeFitter, Component)
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    FitMode FitFor(RectAxis axis) const { return axis == RectAxis::Horizontal ? horizontalFit : verticalFit; }
    // Sets the size along `axis`; nothing for Unconstrained.
    void ApplyAxis(RectAxis axis);

private:
    static void Reflect(ClassBuilder<ContentSizeFitter>& b);
};

}  // namespace engine
