#pragma once
// An interface image: a sprite (or plain colour without one) drawn into the element's rectangle.
// Named UiImage because engine::Image is the decoded picture of the render layer.
//
//   Simple  the sprite stretched over the rectangle (fitted inside it, about the pivot, with
//           preserveAspect)
//   Sliced  9-slice by the sprite's borders: corners keep their size, edges and centre stretch;
//           borders in canvas units are border pixels * 100 / (pixels per unit * pixelsPerUnitMultiplier)
//   Filled  only the part fillAmount (0..1) shows: Horizontal from fillOrigin 0 left / 1 right,
//           Vertical from 0 bottom / 1 top, Radial360 a sweep about the centre starting at
//           0 bottom / 1 right / 2 top / 3 left, clockwise unless fillClockwise is cleared
#include <array>
#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr std::array<std::string_view, 3> names{"Simple", "Sliced", "Filled"};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array<std::string_view, 3> names{"Horizontal", "Vertical", "Radial360"};
};

class UiImage : public Graphic {
    ENGINE_CLASS(UiImage, Graphic)
public:
    std::shared_ptr<Sprite> sprite;  // null: the rectangle in plain `color`
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float pixelsPerUnitMultiplier = 1;  // Sliced: larger values draw thinner borders

    float FillAmount() const;
    // Clamped to 0..1; NaN is ignored.
    void SetFillAmount(float amount);
    // Sets the size to the sprite's (pixels * 100 / pixels per unit).
    void SetNativeSize();
    // The sprite's size in canvas units; (0, 0) without a sprite.
    Vector2 SpriteSize() const;

    void BuildDrawItems(const RectPlacement& placement, UiDrawList& out) const override;

    // The filled part of the unit square as triangles (uv = position), for Radial360.
    static std::vector<Vector2> RadialFill(float amount, int origin, bool clockwise);

private:
    static void Reflect(ClassBuilder<UiImage>& b);
    Rect PreserveAspect(const Rect& rect, const RectPlacement& placement) const;
    void BuildSliced(const Rect& rect, const RectPlacement& placement, UiDrawItem& item) const;
    void BuildFilled(const Rect& rect, UiDrawItem& item) const;

    float _fillAmount = 1;
};

}  // namespace engine
