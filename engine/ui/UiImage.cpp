/*
 * Builds the draw item for an image: a plain quad, a nine-part sliced mesh, or a partly filled
 * shape. BuildDrawItems settles the rectangle and the effective type, then hands the item to
 * BuildSliced or BuildFilled, which either adjust the quad or switch it to triangles. Empty
 * results are dropped at the end, so the builders need not guard against them.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// The point where a ray from the centre of the square [-1, 1]² at `degrees` leaves it.
Vector2 EdgePoint(double degrees) {
    double r = degrees * std::numbers::pi / 180.0;
    double c = std::cos(r), s = std::sin(r);
    // Stretches the unit direction until its larger component is 1: 45 degrees gives (1, 1). The
    // larger of the two is at least about 0.707, so the division cannot hit zero.
    double t = 1.0 / std::max(std::abs(c), std::abs(s));
    return {static_cast<float>(c * t), static_cast<float>(s * t)};
}

double Wrap360(double degrees) {
    double d = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    return d < 0 ? d + 360.0 : d;
}

}  // namespace

void UiImage::Reflect(ClassBuilder<UiImage>& b) {
    b.Field("sprite", &UiImage::sprite, CanBeNull)
        .Field("type", &UiImage::type, CanBeZero)
        .Field("preserveAspect", &UiImage::preserveAspect)
        .Field("fillMethod", &UiImage::fillMethod, CanBeZero)
        .Field("fillOrigin", &UiImage::fillOrigin, CanBeZero)
        .Field("fillAmount", &UiImage::_fillAmount, CanBeZero)
        .Field("fillClockwise", &UiImage::fillClockwise)
        .Field("pixelsPerUnitMultiplier", &UiImage::pixelsPerUnitMultiplier);
}

float UiImage::FillAmount() const {
    // Checked on reading as well as in SetFillAmount, because Reflect binds the raw field and a
    // value written that way skips the setter.
    return std::isnan(_fillAmount) ? 0.f : std::clamp(_fillAmount, 0.f, 1.f);
}

void UiImage::SetFillAmount(float amount) {
    if (!std::isnan(amount)) _fillAmount = std::clamp(amount, 0.f, 1.f);
}

Vector2 UiImage::SpriteSize() const {
    if (!sprite || !(sprite->PixelsPerUnit() > 0)) return {0, 0};
    // A 64-pixel sprite at 50 pixels per unit is 64 * 2 = 128 canvas units.
    return sprite->PixelSize() * (100.f / sprite->PixelsPerUnit());
}

void UiImage::SetNativeSize() {
    if (!sprite) return;
    RectTransform& rt = GetRectTransform();
    Vector2 size = SpriteSize();
    rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
    rt.SetSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
}

Rect UiImage::PreserveAspect(const Rect& rect, const RectPlacement&) const {
    Vector2 px = sprite ? sprite->PixelSize() : Vector2();
    if (!(px.x > 0 && px.y > 0 && rect.width > 0 && rect.height > 0)) return rect;
    Vector2 pivot = GetRectTransform().Pivot();
    float spriteRatio = px.x / px.y;
    float rectRatio = rect.width / rect.height;
    Rect r = rect;
    // The sprite is wider in proportion, so width is the limit. A 200x100 sprite in a 100x100
    // rectangle becomes 100x50, and a pivot of 0.5 moves it up by 25; the pivot decides how the
    // spare space is shared.
    if (spriteRatio > rectRatio) {
        r.height = rect.width / spriteRatio;
        r.y += (rect.height - r.height) * pivot.y;
    } else {
        r.width = rect.height * spriteRatio;
        r.x += (rect.width - r.width) * pivot.x;
    }
    return r;
}

void UiImage::BuildSliced(const Rect& rect, const RectPlacement& placement, UiDrawItem& item) const {
    // Needs a sprite; BuildDrawItems turns Sliced into Simple when there is none.
    const SliceBorders& border = sprite->Border();
    Vector2 px = sprite->PixelSize();
    float ppu = sprite->PixelsPerUnit() * pixelsPerUnitMultiplier;
    if (border.IsZero() || !(ppu > 0) || !(px.x > 0 && px.y > 0)) {
        item.rect = rect;
        return;
    }
    float toCanvas = 100.f / ppu;
    float l = border.left * toCanvas * std::abs(placement.scale.x);
    float r = border.right * toCanvas * std::abs(placement.scale.x);
    float b = border.bottom * toCanvas * std::abs(placement.scale.y);
    float t = border.top * toCanvas * std::abs(placement.scale.y);
    // Borders that do not fit shrink in proportion.
    if (l + r > rect.width && l + r > 0) {
        // With l = 30, r = 10 and width 20, f is 0.5, giving 15 and 5 with no middle column. The
        // texture coordinates below stay as they are, so the borders are squeezed and not cropped.
        float f = rect.width / (l + r);
        l *= f;
        r *= f;
    }
    if (b + t > rect.height && b + t > 0) {
        float f = rect.height / (b + t);
        b *= f;
        t *= f;
    }
    // Four grid lines per axis bound the nine cells. Positions use the scaled borders while us and
    // vs use sprite pixels, so only the middle cells absorb a change of size.
    const float xs[4] = {rect.XMin(), rect.XMin() + l, rect.XMax() - r, rect.XMax()};
    const float ys[4] = {rect.YMin(), rect.YMin() + b, rect.YMax() - t, rect.YMax()};
    const float us[4] = {0, border.left / px.x, 1 - border.right / px.x, 1};
    const float vs[4] = {0, border.bottom / px.y, 1 - border.top / px.y, 1};
    item.kind = UiDrawItem::Kind::Triangles;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Skips cells of no area, such as those of a missing border.
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            UiVertex a{{xs[col], ys[row]}, {us[col], vs[row]}};
            UiVertex b2{{xs[col + 1], ys[row]}, {us[col + 1], vs[row]}};
            UiVertex c{{xs[col + 1], ys[row + 1]}, {us[col + 1], vs[row + 1]}};
            UiVertex d{{xs[col], ys[row + 1]}, {us[col], vs[row + 1]}};
            item.vertices.insert(item.vertices.end(), {a, b2, c, a, c, d});
        }
}

// Returns a fan of triangles around the centre, in 0..1 coordinates. Example: amount 0.25, origin
// 0, clockwise starts at -90 degrees and sweeps 90; the corner at 225 lies 45 along, so the rim is
// bottom middle, bottom left, left middle, which makes two triangles.
std::vector<Vector2> UiImage::RadialFill(float amount, int origin, bool clockwise) {
    std::vector<Vector2> out;
    if (!(amount > 0)) return out;
    amount = std::min(amount, 1.f);
    static constexpr double ORIGIN_DEGREES[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    double start = ORIGIN_DEGREES[std::clamp(origin, 0, 3)];
    double sweep = 360.0 * amount;
    double dir = clockwise ? -1 : 1;
    // Boundary points: the start, every corner the sweep passes, the end.
    std::vector<Vector2> rim{EdgePoint(start)};
    std::vector<double> corners;
    for (double corner : {45.0, 135.0, 225.0, 315.0}) {
        double along = Wrap360(dir * (corner - start));
        // Strict limits: a corner exactly at the end of the sweep is added once, as the end point.
        // Leaving out a passed corner would cut it off with a straight edge.
        if (along > 0 && along < sweep) corners.push_back(along);
    }
    // The corners were gathered by angle, not by distance in the sweep direction, and the fan
    // needs them in sweep order.
    std::sort(corners.begin(), corners.end());
    for (double along : corners) rim.push_back(EdgePoint(start + dir * along));
    rim.push_back(EdgePoint(start + dir * sweep));
    auto unit = [](Vector2 p) { return Vector2((p.x + 1) / 2, (p.y + 1) / 2); };
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        out.push_back({0.5f, 0.5f});
        out.push_back(unit(rim[i]));
        out.push_back(unit(rim[i + 1]));
    }
    return out;
}

void UiImage::BuildFilled(const Rect& rect, UiDrawItem& item) const {
    float amount = FillAmount();
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            float w = rect.width * amount;
            bool fromRight = fillOrigin == 1;
            item.rect = {fromRight ? rect.XMax() - w : rect.x, rect.y, w, rect.height};
            // The uv is trimmed along with the rectangle, so the sprite is cropped and not
            // squashed. Filling 0.25 of a width of 200 from the right draws the last 50 units with
            // uv starting at 0.75.
            item.uv = {fromRight ? 1 - amount : 0, 0, amount, 1};
            return;
        }
        case FillMethod::Vertical: {
            float h = rect.height * amount;
            bool fromTop = fillOrigin == 1;
            item.rect = {rect.x, fromTop ? rect.YMax() - h : rect.y, rect.width, h};
            item.uv = {0, fromTop ? 1 - amount : 0, 1, amount};
            return;
        }
        case FillMethod::Radial360: {
            // A full circle is the whole rectangle, so the plain quad is enough.
            if (amount >= 1) {
                item.rect = rect;
                return;
            }
            item.kind = UiDrawItem::Kind::Triangles;
            // Each point serves both as a fraction of the rectangle and as its uv.
            for (Vector2 p : RadialFill(amount, fillOrigin, fillClockwise))
                item.vertices.push_back({rect.Min() + Vector2::Scale(p, rect.Size()), p});
            return;
        }
    }
}

void UiImage::BuildDrawItems(const RectPlacement& placement, UiDrawList& out) const {
    Rect rect = placement.CanvasRect();
    if (!(rect.width > 0 && rect.height > 0)) return;
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Quad;
    item.sprite = sprite;
    item.color = DrawColor();
    item.rect = rect;
    ImageType drawType = sprite ? type : (type == ImageType::Sliced ? ImageType::Simple : type);
    // Sliced images are left out, since their middle cells are meant to stretch to the rectangle.
    if (preserveAspect && sprite && drawType != ImageType::Sliced) rect = PreserveAspect(rect, placement);
    switch (drawType) {
        case ImageType::Simple:
            item.rect = rect;
            break;
        case ImageType::Sliced:
            BuildSliced(rect, placement, item);
            break;
        case ImageType::Filled:
            BuildFilled(rect, item);
            break;
    }
    // A radial fill of 0 ends here with no vertices; a horizontal or vertical one fails the size
    // test below.
    if (item.kind == UiDrawItem::Kind::Triangles && item.vertices.empty()) return;
    if (item.kind == UiDrawItem::Kind::Quad && !(item.rect.width > 0 && item.rect.height > 0)) return;
    out.push_back(std::move(item));
}

}  // namespace engine
