#pragma once
// Stacks its active children from top to bottom inside its rectangle (less padding), `spacing`
// apart. Children that are placed get point anchors at the upper-left corner.
//
// Across: with childControlWidth a child gets the inner width when childForceExpandWidth, else its
// preferred width up to the inner width; otherwise it keeps its width. childAlignment places what
// is narrower than the inner width.
// Along: with childControlHeight a child gets its preferred height (and an equal share of the
// spare height when childForceExpandHeight); otherwise it keeps its height. childAlignment places
// the stack when it is shorter than the inner height.
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class VerticalLayoutGroup : public Component {
    ENGINE_CLASS(VerticalLayoutGroup, Component)
public:
    float paddingLeft = 0;    // canvas units
    float paddingRight = 0;   // canvas units
    float paddingTop = 0;     // canvas units
    float paddingBottom = 0;  // canvas units
    float spacing = 0;        // canvas units between two children
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = false;

    // The children the group places, in order.
    std::vector<RectTransform*> LayoutChildren() const;
    // What the group needs along `axis` (padding included).
    float PreferredSize(RectAxis axis) const;
    float MinSize(RectAxis axis) const;
    // Sizes and places the children along `axis`.
    void ApplyAxis(RectAxis axis);

private:
    static void Reflect(ClassBuilder<VerticalLayoutGroup>& b);
    float ChildSize(RectTransform& child, RectAxis axis, bool preferred) const;
    float Total(RectAxis axis, bool preferred) const;
};

}  // namespace engine
