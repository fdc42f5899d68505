/*
 * Measures text and turns a label into draw items. PreferredSize asks the installed measure
 * function, or falls back to Estimate, and BuildDrawItems uses that same size to fit the highlight
 * box around the text. The measure function is shared by all labels.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Text::Measure& CurrentMeasure() {
    // A function-local static is built on first use, so SetMeasure works whatever the order of
    // static initialisation. It stays empty until then, which PreferredSize tests.
    static Text::Measure measure;
    return measure;
}

// Without a renderer: about half an em per character (counting UTF-8 lead bytes), 1.2 em lines.
Vector2 Estimate(const std::string& text, float fontSize, float maxWidth) {
    float widest = 0;
    int lines = 0;
    float line = 0;
    auto endLine = [&] {
        widest = std::max(widest, line);
        line = 0;
        ++lines;
    };
    for (unsigned char ch : text) {
        if (ch == '\n') {
            endLine();
            continue;
        }
        if ((ch & 0xC0) == 0x80) continue;
        float w = fontSize * 0.5f;
        // A line takes at least one character, however narrow maxWidth is. At fontSize 10 and
        // maxWidth 12, "abc" breaks after two characters: widest 10, two lines, height 24.
        if (maxWidth > 0 && line + w > maxWidth && line > 0) endLine();
        line += w;
    }
    // Closes the last line, which has no newline after it.
    endLine();
    return {widest, lines * fontSize * 1.2f};
}

}  // namespace

void Text::Reflect(ClassBuilder<Text>& b) {
    b.Field("text", &Text::text, CanBeEmpty)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment, CanBeZero)
        .Field("wrap", &Text::wrap)
        .Field("bold", &Text::bold);
}

void Text::SetMeasure(Measure measure) {
    CurrentMeasure() = std::move(measure);
}

Vector2 Text::PreferredSize(float maxWidth) const {
    if (text.empty() || !(fontSize > 0)) return {0, 0};
    if (CurrentMeasure()) return CurrentMeasure()(text, fontSize, maxWidth);
    return Estimate(text, fontSize, maxWidth);
}

void Text::BuildDrawItems(const RectPlacement& placement, UiDrawList& out) const {
    if (text.empty() || !(fontSize > 0)) return;
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.color = DrawColor();
    item.rect = placement.CanvasRect();
    item.text = text;
    item.fontSize = fontSize * std::abs(placement.scale.y);
    item.alignment = alignment;
    item.wrap = wrap;
    item.bold = bold;
    if (!(item.fontSize > 0)) return;
    if (_highlight) {
        // The text's own box inside the rectangle, placed as the renderer places the text.
        float k = item.fontSize / fontSize;
        // Measuring happens in unscaled units: at scale 2 a 300-wide box wraps at 150, and the
        // result is doubled again.
        Vector2 size = PreferredSize(wrap ? item.rect.width / k : 0) * k;
        size.x = std::min(size.x, item.rect.width);
        Vector2 align = AnchorFraction(alignment);
        UiDrawItem box;
        box.color = *_highlight;
        box.rect = {item.rect.x + (item.rect.width - size.x) * align.x,
                    item.rect.YMax() - size.y - (item.rect.height - size.y) * align.y, size.x, size.y};
        if (size.x > 0 && size.y > 0) out.push_back(std::move(box));
    }
    // Pushed after the box, so that the highlight lies behind the text.
    out.push_back(std::move(item));
}

}  // namespace engine
