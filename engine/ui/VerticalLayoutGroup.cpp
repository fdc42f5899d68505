/*
 * Measures and places a vertical stack of child elements. Measuring combines child sizes into a
 * total for parents and fitters, while ApplyAxis writes anchors, sizes and positions for one axis
 * and leaves the other axis's values as they are. Child sizes come from UiLayout, which calls back
 * here for nested groups. The horizontal pass has to come first, because wrapped text reports its
 * height at its current width.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void VerticalLayoutGroup::Reflect(ClassBuilder<VerticalLayoutGroup>& b) {
    // Padding and spacing may be negative, which lets children overlap or reach past the
    // rectangle.
    const auto any = CanBeZero | CanBeNegative;
    b.Field("paddingLeft", &VerticalLayoutGroup::paddingLeft, any)
        .Field("paddingRight", &VerticalLayoutGroup::paddingRight, any)
        .Field("paddingTop", &VerticalLayoutGroup::paddingTop, any)
        .Field("paddingBottom", &VerticalLayoutGroup::paddingBottom, any)
        .Field("spacing", &VerticalLayoutGroup::spacing, any)
        .Field("childAlignment", &VerticalLayoutGroup::childAlignment, CanBeZero)
        .Field("childControlWidth", &VerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &VerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &VerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &VerticalLayoutGroup::childForceExpandHeight);
}

std::vector<RectTransform*> VerticalLayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : GetTransform().Children()) {
        SceneObject* o = t->GetSceneObject();
        if (!o->ActiveInHierarchy() || o->IsPendingDestroy()) continue;
        auto* rt = o->GetComponent<RectTransform>();
        if (!rt) continue;
        // ignoreLayout counts only while its LayoutElement is enabled.
        if (auto* le = o->GetComponent<LayoutElement>(); le && le->Enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

float VerticalLayoutGroup::ChildSize(RectTransform& child, RectAxis axis, bool preferred) const {
    bool controlled = axis == RectAxis::Horizontal ? childControlWidth : childControlHeight;
    // An uncontrolled child keeps its size, but its own fitter runs after this group, so the size
    // that fitter will give is used.
    if (!controlled) return UiLayout::EffectiveSize(child, axis);
    float min = UiLayout::MinSize(child, axis);
    // The minimum wins over a smaller preferred size.
    return preferred ? std::max(min, UiLayout::PreferredSize(child, axis)) : min;
}

// Across, the widest child decides; along, heights add up. Three children of 20 with spacing 5 and
// padding 10 above and below need 60 + 10 + 20 = 90.
float VerticalLayoutGroup::Total(RectAxis axis, bool preferred) const {
    std::vector<RectTransform*> children = LayoutChildren();
    if (axis == RectAxis::Horizontal) {
        float widest = 0;
        for (RectTransform* c : children) widest = std::max(widest, ChildSize(*c, axis, preferred));
        return paddingLeft + paddingRight + widest;
    }
    float sum = 0;
    for (RectTransform* c : children) sum += ChildSize(*c, axis, preferred);
    // The size is unsigned, so subtracting 1 from an empty list would wrap to a huge count.
    if (children.size() > 1) sum += spacing * static_cast<float>(children.size() - 1);
    return paddingTop + paddingBottom + sum;
}

float VerticalLayoutGroup::PreferredSize(RectAxis axis) const {
    return Total(axis, true);
}

float VerticalLayoutGroup::MinSize(RectAxis axis) const {
    return Total(axis, false);
}

void VerticalLayoutGroup::ApplyAxis(RectAxis axis) {
    RectTransform& own = RectTransform::Ensure(*GetSceneObject());
    Vector2 size = own.Size();
    Vector2 align = AnchorFraction(childAlignment);
    std::vector<RectTransform*> children = LayoutChildren();

    if (axis == RectAxis::Horizontal) {
        float inner = size.x - paddingLeft - paddingRight;
        for (RectTransform* c : children) {
            float width = UiLayout::EffectiveSize(*c, axis);
            if (childControlWidth) {
                float min = UiLayout::MinSize(*c, axis);
                // With inner width 200, preferred 120 and minimum 50, the child gets 200 when
                // expanded and 120 otherwise. A minimum of 250 gives 250 either way and overflows.
                width = childForceExpandWidth
                            ? std::max(min, inner)
                            : std::max(min, std::min(inner, UiLayout::PreferredSize(*c, axis)));
            }
            // A child wider than the inner width makes this offset negative, so it spills over
            // according to the alignment.
            float x = paddingLeft + (inner - width) * align.x;
            // Equal anchors make the size delta the actual width. Only x components change; y
            // belongs to the vertical pass.
            c->SetAnchorMin({0, c->AnchorMin().y});
            c->SetAnchorMax({0, c->AnchorMax().y});
            c->SetSizeDelta({width, c->SizeDelta().y});
            // The anchored position locates the pivot, not the left edge.
            c->SetAnchoredPosition({x + width * c->Pivot().x, c->AnchoredPosition().y});
        }
        return;
    }

    std::vector<float> heights;
    float total = 0;
    for (RectTransform* c : children) {
        heights.push_back(ChildSize(*c, axis, true));
        total += heights.back();
    }
    if (children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    float inner = size.y - paddingTop - paddingBottom;
    if (childControlHeight && childForceExpandHeight && inner > total && !children.empty()) {
        // Inner height 300 with a total of 240 and three children adds 20 to each.
        float extra = (inner - total) / static_cast<float>(children.size());
        for (float& h : heights) h += extra;
        // The spare height is used up, so alignment below must not shift the stack.
        total = inner;
    }
    // Clamped at 0, so a stack that is too tall starts at the top padding and overflows at the
    // bottom.
    float y = paddingTop + std::max(0.f, inner - total) * align.y;
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        float h = heights[i];
        c->SetAnchorMin({c->AnchorMin().x, 1});
        c->SetAnchorMax({c->AnchorMax().x, 1});
        c->SetSizeDelta({c->SizeDelta().x, h});
        // y runs down from the top edge while positions count upwards, hence the minus sign. With
        // y 10, height 40 and pivot 0.5 the result is -30.
        c->SetAnchoredPosition({c->AnchoredPosition().x, -(y + h * (1 - c->Pivot().y))});
        y += h + spacing;
    }
}

}  // namespace engine
