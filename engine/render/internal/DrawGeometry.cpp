/*
 * Checks, clamps and fits rectangles before a backend turns them into pixels, keeping no state, so
 * the same arguments give every backend the same edges.
 */
#include "engine/render/internal/DrawGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::internal {

bool IsDrawable(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height) &&
           r.width > 0 && r.height > 0 && std::fabs(r.x) < MAX_COORDINATE &&
           std::fabs(r.y) < MAX_COORDINATE && r.width < MAX_COORDINATE && r.height < MAX_COORDINATE;
}

PixelBox ClipBox(const Rect& rect, const PixelBox* outer) {
    PixelBox c{};
    if (std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
        std::isfinite(rect.height)) {
        // Clamping comes before the conversion, so it cannot overflow: 1e9 becomes 16777216.
        auto edge = [](float v) {
            return static_cast<int>(std::lround(std::clamp(v, -MAX_COORDINATE, MAX_COORDINATE)));
        };
        c = {edge(rect.x), edge(rect.y), edge(rect.XMax()), edge(rect.YMax())};
    }
    // The cut may leave x1 below x0 when the boxes do not meet; PixelBox::IsEmpty counts that as
    // empty.
    if (outer != nullptr)
        c = {std::max(c.x0, outer->x0), std::max(c.y0, outer->y0), std::min(c.x1, outer->x1),
             std::min(c.y1, outer->y1)};
    return c;
}

SliceGrid LayOutSlices(const Rect& s, const SliceBorders& borders, const Rect& out, float scaleX, float scaleY) {
    auto clampBorder = [](float v) { return std::isfinite(v) && v > 0 ? std::round(v) : 0.0f; };
    float l = clampBorder(borders.left), r = clampBorder(borders.right);
    float t = clampBorder(borders.top), b = clampBorder(borders.bottom);
    auto fit = [](float& a, float& c, float room) {
        // Borders of 30 and 10 in a room of 20 give k = 0.5 and become 15 and 5. The second
        // condition avoids dividing by zero.
        if (a + c > room && a + c > 0) {
            float k = room / (a + c);
            a *= k;
            c *= k;
        }
    };
    fit(l, r, s.width);
    fit(t, b, s.height);
    // Target borders start from the source borders already cut to the picture, then are fitted
    // again to the target.
    float dl = l * scaleX, dr = r * scaleX, dt = t * scaleY, db = b * scaleY;
    fit(dl, dr, out.width);
    fit(dt, db, out.height);
    return {{s.x, s.x + l, s.x + s.width - r, s.x + s.width},
            {s.y, s.y + t, s.y + s.height - b, s.y + s.height},
            {out.x, out.x + dl, out.XMax() - dr, out.XMax()},
            {out.y, out.y + dt, out.YMax() - db, out.YMax()}};
}

}  // namespace engine::internal
