#pragma once

#include "engine/math/Rect.h"
#include "engine/render/SliceBorders.h"

namespace engine::internal {

// The arithmetic of drawing that every render backend shares, so that a picture lands on the same
// pixels whichever one draws it.

// Coordinates beyond this are someone's bug; backends would overflow converting them to int.
constexpr float MAX_COORDINATE = 1 << 24;

// Finite, positive in size and within MAX_COORDINATE.
bool IsDrawable(const Rect& r);

// A clip in whole pixels; empty when it has no area.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
};

// The rect's whole-pixel box, cut to the outer box when there is one; a rect that is not finite
// clips everything away.
PixelBox ClipBox(const Rect& rect, const PixelBox* outer);

// The edges of a 9-sliced draw: columns and rows of the source picture and of the target, each
// from the near edge to the far one. Borders wider than the picture are cut back in proportion,
// as are those (scaled to the target's pixels) wider than the target.
struct SliceGrid {
    float sx[4], sy[4], dx[4], dy[4];
};
SliceGrid LayOutSlices(const Rect& source, const SliceBorders& borders, const Rect& target, float scaleX,
                       float scaleY);

}  // namespace engine::internal
