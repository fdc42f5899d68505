#pragma once
// A text label. The font is the renderer's (DejaVu Sans); sizes are canvas units, so text grows
// with the canvas scale factor.
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text : public Graphic {
    ENGINE_CLASS(Text, Graphic)
public:
    // Measures laid-out text: (width, height) in the units of `fontSize`; `maxWidth` 0 means no
    // wrapping. Installed by the renderer; without one, sizes are estimated.
    using Measure = std::function<Vector2(const std::string& text, float fontSize, float maxWidth)>;

    std::string text;     // UTF-8
    float fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;   // break lines at the rectangle's width
    bool bold = false;  // drawn bold where the renderer can

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    // The size the text needs at its current font size (layout uses it); wraps at `maxWidth` > 0.
    Vector2 PreferredSize(float maxWidth = 0) const;
    // A plain rectangle drawn behind the laid-out text (a text field's selection); none when unset.
    void SetHighlight(std::optional<Color> color) { _highlight = color; }
    std::optional<Color> Highlight() const { return _highlight; }
    static void SetMeasure(Measure measure);

    void BuildDrawItems(const RectPlacement& placement, UiDrawList& out) const override;

private:
    static void Reflect(ClassBuilder<Text>& b);
    std::optional<Color> _highlight;
};

}  // namespace engine
