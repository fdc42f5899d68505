/*
 * Registers the element's fields by name; the four sizes admit zero as a real size and negatives
 * because those mean not set.
 */
#include "engine/ui/LayoutElement.h"

namespace engine {

void LayoutElement::Reflect(ClassBuilder<LayoutElement>& b) {
    const auto any = CanBeZero | CanBeNegative;
    b.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth, any)
        .Field("minHeight", &LayoutElement::minHeight, any)
        .Field("preferredWidth", &LayoutElement::preferredWidth, any)
        .Field("preferredHeight", &LayoutElement::preferredHeight, any);
}

}  // namespace engine
