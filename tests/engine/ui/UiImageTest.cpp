/*
 * Checks what an image element hands to the renderer, with no render device involved. A test sets
 * fields on the fixture's one image, Items() turns its current placement into draw items through
 * BuildDrawItems, and the test compares their rects, uvs, colours or triangles with numbers worked
 * out by hand. The canvas has a scale of 1, so element units and expected coordinates are the
 * same. Radial fills are first measured on their own in the unit square, with TrianglesArea, and
 * then on the image.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

// The picture is left blank, because these tests compare geometry and never look at pixels. With
// the default 100 pixels per unit, one sprite pixel becomes one element unit.
std::shared_ptr<Sprite> MakeSprite(int w, int h, SliceBorders border = {}, float ppu = 100) {
    SpriteDef def;
    def.pixelsPerUnit = ppu;
    def.border = border;
    return Sprite::FromImage(std::make_shared<engine::Image>(w, h), def);
}

struct Area {
    double area = 0;
    Vector2 centroid;
};

// Each three points form a triangle whose area is half the absolute cross product of two edges, so
// winding does not matter. The centroid is the mean of the triangles' centroids weighted by area.
// Overlapping triangles count twice, so an overlap shows up as too large an area.
Area TrianglesArea(const std::vector<Vector2>& v) {
    Area out;
    double cx = 0, cy = 0;
    // Adding to i rather than subtracting from size() keeps the unsigned comparison right for an
    // empty list.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        double a = std::abs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                            (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) /
                   2;
        out.area += a;
        cx += a * (v[i].x + v[i + 1].x + v[i + 2].x) / 3;
        cy += a * (v[i].y + v[i + 1].y + v[i + 2].y) / 3;
    }
    // No triangles means no area to divide by; the centroid then keeps its default.
    if (out.area > 0) out.centroid = {static_cast<float>(cx / out.area), static_cast<float>(cy / out.area)};
    return out;
}

// A 200 × 100 image at (100, 100) with its pivot at the centre.
class UiImageTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas* canvas = MakeCanvas("Canvas");
        image = MakeImage("Image", canvas->GetSceneObject(), {100, 100, 200, 100});
        rt = image->GetSceneObject()->GetComponent<RectTransform>();
    }
    // The placement is read anew on each call, so a test may move or resize rt between calls.
    UiDrawList Items() {
        UiDrawList out;
        image->BuildDrawItems(rt->GetPlacement(), out);
        return out;
    }
    UiImage* image = nullptr;
    RectTransform* rt = nullptr;
};

TEST_F(UiImageTest, WithoutASpriteItIsAPlainRectInItsColourTimesTheTint) {
    image->color = {0.5f, 1, 1, 1};
    image->SetTransitionTint({1, 0.5f, 1, 0.5f});
    UiDrawList items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, UiDrawItem::Kind::Quad);
    EXPECT_EQ(items[0].sprite, nullptr);
    EXPECT_EQ(items[0].rect, Rect(100, 100, 200, 100));
    // Channels multiply one by one, alpha included: 0.5 × 1, 1 × 0.5, 1 × 1, 1 × 0.5.
    EXPECT_EQ(items[0].color, (Color{0.5f, 0.5f, 1, 0.5f}));
}

TEST_F(UiImageTest, PreserveAspectFitsTheSpriteAboutThePivot) {
    struct Case {
        Vector2 spriteSize;
        Vector2 pivot;
        Rect expected;
    };
    // The spare space is shared out by the pivot. A 400 × 100 sprite scales by half to 200 × 50,
    // leaving 50 units of height: pivot y 0.5 puts 25 below it (y = 125), pivot y 1 puts all 50
    // below (y = 150).
    const Case cases[] = {
        {{100, 100}, {0.5f, 0.5f}, {150, 100, 100, 100}},  // square in a wide rect: narrower, centred
        {{100, 100}, {0, 0.5f}, {100, 100, 100, 100}},    {{100, 100}, {1, 0.5f}, {200, 100, 100, 100}},
        {{400, 100}, {0.5f, 0.5f}, {100, 125, 200, 50}},  // wider than the rect: lower, centred
        {{400, 100}, {0.5f, 1}, {100, 150, 200, 50}},
    };
    image->preserveAspect = true;
    for (const Case& c : cases) {
        image->sprite = MakeSprite(static_cast<int>(c.spriteSize.x), static_cast<int>(c.spriteSize.y));
        rt->SetPivot(c.pivot);
        // Changing the pivot alone would shift the rect, since the anchored position says where
        // the pivot sits. For pivot (1, 0.5) it becomes (300, 150), and taking off (200, 50) leads
        // back to (100, 100).
        rt->SetAnchoredPosition({100 + c.pivot.x * 200, 100 + c.pivot.y * 100});  // same rect
        UiDrawList items = Items();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].rect, c.expected) << c.spriteSize.x << " pivot " << c.pivot.x << "," << c.pivot.y;
        EXPECT_EQ(items[0].uv, Rect(0, 0, 1, 1));
    }
}

TEST_F(UiImageTest, LinearFillsShowThePartFromTheirOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Rect rect, uv;
    };
    // Rect and uv are cut alike, so the picture is revealed rather than squeezed. Horizontal from
    // origin 1 at 0.25 keeps 50 of 200 units, starting at 300 - 50 = 250, with uv starting at
    // 0.75.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {100, 100, 50, 100}, {0, 0, 0.25f, 1}},
        {FillMethod::Horizontal, 1, 0.25f, {250, 100, 50, 100}, {0.75f, 0, 0.25f, 1}},
        {FillMethod::Vertical, 0, 0.5f, {100, 100, 200, 50}, {0, 0, 1, 0.5f}},
        {FillMethod::Vertical, 1, 0.5f, {100, 150, 200, 50}, {0, 0.5f, 1, 0.5f}},
        {FillMethod::Horizontal, 0, 1, {100, 100, 200, 100}, {0, 0, 1, 1}},
    };
    image->sprite = MakeSprite(20, 10);
    image->type = ImageType::Filled;
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->SetFillAmount(c.amount);
        UiDrawList items = Items();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].rect, c.rect) << static_cast<int>(c.method) << " " << c.origin;
        EXPECT_EQ(items[0].uv, c.uv) << static_cast<int>(c.method) << " " << c.origin;
    }
    // Nothing to show gives no item at all, not one of zero width.
    image->SetFillAmount(0);
    EXPECT_TRUE(Items().empty());
}

TEST_F(UiImageTest, FillAmountStaysWithinZeroToOne) {
    image->SetFillAmount(1.7f);
    EXPECT_EQ(image->FillAmount(), 1);
    image->SetFillAmount(-3);
    EXPECT_EQ(image->FillAmount(), 0);
    image->SetFillAmount(0.4f);
    // NaN is ignored and the earlier 0.4 stays.
    image->SetFillAmount(std::nanf(""));
    EXPECT_EQ(image->FillAmount(), 0.4f);
}

TEST_F(UiImageTest, RadialFillSweepsFromItsOriginInTheChosenDirection) {
    struct Case {
        const char* what;
        float amount;
        int origin;
        bool clockwise;
        double area;         // of the unit square
        Vector2 insidePart;  // a point the centroid lies on the side of, relative to the centre
    };
    const Case cases[] = {
        {"top, clockwise, a quarter: the top-right quadrant", 0.25f, 2, true, 0.25, {1, 1}},
        {"top, anticlockwise, a quarter: the top-left quadrant", 0.25f, 2, false, 0.25, {-1, 1}},
        {"bottom, clockwise, half: the left half", 0.5f, 0, true, 0.5, {-1, 0}},
        {"bottom, anticlockwise, half: the right half", 0.5f, 0, false, 0.5, {1, 0}},
        {"right, clockwise, a quarter: the bottom-right quadrant", 0.25f, 1, true, 0.25, {1, -1}},
        {"left, clockwise, an eighth: a triangle up to the top-left corner", 0.125f, 3, true, 0.125, {-1, 1}},
        {"three quarters", 0.75f, 2, true, 0.75, {0, 0}},
    };
    for (const Case& c : cases) {
        Area a = TrianglesArea(UiImage::RadialFill(c.amount, c.origin, c.clockwise));
        EXPECT_NEAR(a.area, c.area, 1e-5) << c.what;
        Vector2 d = a.centroid - Vector2(0.5f, 0.5f);
        // A zero marks an axis on which the shape is balanced or not checked. The eighth is the
        // triangle of centre, left middle and top-left corner, with its centroid at (1/6, 2/3), so
        // it lies 0.33 left of and 0.17 above the centre, well past 0.05.
        if (c.insidePart.x != 0) {
            EXPECT_GT(d.x * c.insidePart.x, 0.05f) << c.what;
        }
        if (c.insidePart.y != 0) {
            EXPECT_GT(d.y * c.insidePart.y, 0.05f) << c.what;
        }
    }
    EXPECT_TRUE(UiImage::RadialFill(0, 2, true).empty());

    // On the image: triangles over its rect, uv matching the position.
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    image->fillOrigin = 2;
    image->SetFillAmount(0.25f);
    UiDrawList items = Items();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].kind, UiDrawItem::Kind::Triangles);
    for (const UiVertex& v : items[0].vertices) {
        EXPECT_NEAR(v.position.x, 100 + v.uv.x * 200, 1e-3);
        EXPECT_NEAR(v.position.y, 100 + v.uv.y * 100, 1e-3);
        // A quarter clockwise from the top covers only the upper right, so neither uv coordinate
        // falls below the middle.
        EXPECT_GE(v.uv.x, 0.5f - 1e-6);
        EXPECT_GE(v.uv.y, 0.5f - 1e-6);
    }
    // A full sweep needs no triangles and goes back to the plain quad.
    image->SetFillAmount(1);
    EXPECT_EQ(Items()[0].kind, UiDrawItem::Kind::Quad);
}

TEST_F(UiImageTest, SlicedKeepsItsBordersAndShrinksThemWhenTheyDoNotFit) {
    image->sprite = MakeSprite(30, 30, {10, 10, 10, 10});
    image->type = ImageType::Sliced;
    // Gives the distinct x positions of the vertices in order, that is, the vertical cut lines of
    // the slices.
    auto columns = [&] {
        std::vector<float> xs;
        UiDrawList items = Items();
        for (const UiVertex& v : items.at(0).vertices) xs.push_back(v.position.x);
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        return xs;
    };
    UiDrawList items = Items();
    ASSERT_EQ(items.size(), 1u);
    // Nine slices, each of two triangles with three vertices of their own.
    EXPECT_EQ(items[0].vertices.size(), 9u * 6);
    EXPECT_EQ(columns(), (std::vector<float>{100, 110, 290, 300}));
    // uv of the inner corner of the bottom-left slice: a third of the sprite in.
    float u = 0, v = 0;
    // Several slices meet at this point and must agree on the uv there. If no vertex matches, u
    // and v stay 0 and the checks below fail.
    for (const UiVertex& vx : items[0].vertices)
        if (vx.position == Vector2(110, 110)) u = vx.uv.x, v = vx.uv.y;
    EXPECT_NEAR(u, 1.f / 3, 1e-6);
    EXPECT_NEAR(v, 1.f / 3, 1e-6);

    // The multiplier divides the border: 10 / 2 = 5 units on each side.
    image->pixelsPerUnitMultiplier = 2;
    EXPECT_EQ(columns(), (std::vector<float>{100, 105, 295, 300}));
    image->pixelsPerUnitMultiplier = 1;

    // Borders of 10 + 10 in a width of 15 both shrink by 15 / 20 to 7.5, so the middle column has
    // no width and only three cut lines remain. The left edge stays at 100 because MakeRect puts
    // the pivot there.
    rt->SetSizeDelta({15, 100});  // narrower than both borders
    EXPECT_EQ(columns(), (std::vector<float>{100, 107.5f, 115}));

    // A sprite without borders draws simple.
    image->sprite = MakeSprite(30, 30);
    EXPECT_EQ(Items()[0].kind, UiDrawItem::Kind::Quad);
}

TEST_F(UiImageTest, NativeSizeIsTheSpritesPixelsAtItsPixelsPerUnit) {
    image->sprite = MakeSprite(64, 32, {}, 50);
    image->SetNativeSize();
    // At 50 pixels per unit each pixel takes 100 / 50 = 2 units, so 64 × 32 becomes 128 × 64.
    EXPECT_EQ(rt->Size(), Vector2(128, 64));
}

}  // namespace
