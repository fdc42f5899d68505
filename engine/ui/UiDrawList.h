#pragma once
// What an interface graphic asks to be drawn, in canvas units (origin bottom-left, y up). Built
// without any drawing device, so that geometry can be tested headless; UiRenderer turns the items
// into device calls.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Sprite;

struct UiVertex {
    Vector2 position;  // canvas units
    Vector2 uv;        // fraction of the sprite's rectangle, (0, 0) its bottom-left corner
};

struct UiDrawItem {
    enum class Kind { Quad, Triangles, Text };
    Kind kind = Kind::Quad;
    std::shared_ptr<Sprite> sprite;  // Quad, Triangles: null draws plain colour
    Color color;
    Rect rect;                       // Quad: destination; Text: the box the text is laid out in
    Rect uv{0, 0, 1, 1};             // Quad: the part of the sprite drawn, fractions, bottom-left origin
    std::vector<UiVertex> vertices;  // Triangles: every three make one triangle
    std::string text;                // Text: UTF-8
    float fontSize = 14;             // Text: canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;  // Text
    bool wrap = true;                              // Text: break lines at the box width
    bool bold = false;                             // Text
};

using UiDrawList = std::vector<UiDrawItem>;

}  // namespace engine
