/*
 * Turns canvas graphics and immediate-mode GUI commands into render device calls. For each graphic
 * the canvas walk supplies a placement and clip, the graphic fills a draw list, and each item is
 * converted from canvas units (y up) to device pixels (y down) as it is drawn. The conversion
 * relies on the screen height and ratio that DrawCanvas stores first, so nothing may convert
 * before that.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/internal/CanvasWalk.h"

namespace engine {
namespace {

TextAlign HorizontalAlign(TextAnchor a) {
    float x = AnchorFraction(a).x;
    // The exact comparisons suit anchor fractions of precisely 0 or 1; any other value centres.
    return x == 0 ? TextAlign::Left : x == 1 ? TextAlign::Right : TextAlign::Center;
}

// The renderer whose device Text measures with: the one made last.
const UiRenderer*& MeasuringRenderer() {
    static const UiRenderer* renderer = nullptr;
    return renderer;
}

}  // namespace

UiRenderer::UiRenderer(RenderDevice& device) : _device(device) {
    MeasuringRenderer() = this;
    RenderDevice* d = &device;
    // The callback holds the device rather than this renderer, so the device must stay alive for
    // as long as the callback is installed.
    Text::SetMeasure([d](const std::string& text, float fontSize, float maxWidth) {
        return d->MeasureText(text, fontSize, maxWidth);
    });
}

UiRenderer::~UiRenderer() {
    // A newer renderer has already replaced the callback, so destroying an older one must leave it
    // in place.
    if (MeasuringRenderer() != this) return;
    MeasuringRenderer() = nullptr;
    Text::SetMeasure(nullptr);
}

Vector2 UiRenderer::ToDevice(Vector2 p, float scale) const {
    // The flip happens in screen pixels, before the device ratio: on a screen 1080 high at scale
    // 2, canvas y 100 becomes 1080 - 200 = 880.
    return {p.x * scale * _screenToDevice.x, (_screenHeight - p.y * scale) * _screenToDevice.y};
}

Rect UiRenderer::ToDevice(const Rect& r, float scale) const {
    // Device rectangles extend downwards from their top edge, which is YMax in canvas space.
    Vector2 topLeft = ToDevice(Vector2(r.XMin(), r.YMax()), scale);
    return {topLeft.x, topLeft.y, r.width * scale * _screenToDevice.x, r.height * scale * _screenToDevice.y};
}

void UiRenderer::Draw(World& world) {
    // Layout has to finish before the walk, because placements are read from the resulting
    // rectangles.
    Canvas::ForceUpdateCanvases(world);
    std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder(world);
    for (Canvas* c : canvases) DrawCanvas(*c);
    DrawImmediateGui(PointerFromInput(Canvas::ScreenSize().y));
}

void UiRenderer::DrawCanvas(Canvas& rootCanvas) {
    Vector2 screen = Canvas::ScreenSize();
    // Both values are divisors below; this also rejects NaN.
    if (!(screen.x > 0 && screen.y > 0)) return;
    _screenHeight = screen.y;
    _screenToDevice = {static_cast<float>(_device.Width()) / screen.x,
                       static_cast<float>(_device.Height()) / screen.y};
    float scale = rootCanvas.ScaleFactor();
    UiDrawList items;
    WalkCanvas(rootCanvas, [&](const WalkedGraphic& w) {
        if (w.clipped && !(w.clip.width > 0 && w.clip.height > 0)) return;
        // One list serves the whole walk to reuse its storage, so the previous graphic's items
        // must be dropped.
        items.clear();
        w.graphic->BuildDrawItems(w.placement, items);
        if (items.empty()) return;
        if (w.clipped) _device.PushClipRect(ToDevice(w.clip, scale));
        for (const UiDrawItem& item : items) DrawItem(item, scale);
        if (w.clipped) _device.PopClipRect();
    });
}

void UiRenderer::DrawItem(const UiDrawItem& item, float scale) {
    switch (item.kind) {
        case UiDrawItem::Kind::Quad: {
            Rect dst = ToDevice(item.rect, scale);
            Texture* texture = item.sprite ? item.sprite->GetTexture(_device) : nullptr;
            if (!item.sprite) {
                _device.DrawFilledRect(dst, item.color);
                return;
            }
            // A sprite whose texture is unavailable draws nothing, rather than a plain rectangle
            // in its colour.
            if (!texture) return;
            const Rect& pr = item.sprite->PixelRect();
            // uv counts from the bottom and pixel rows from the top. For the top quarter, uv.y
            // 0.75 and height 0.25 give an offset of (1 - 0.75 - 0.25) * height = 0, the sprite's
            // first row.
            Rect src{pr.x + item.uv.x * pr.width, pr.y + (1 - item.uv.y - item.uv.height) * pr.height,
                     item.uv.width * pr.width, item.uv.height * pr.height};
            _device.DrawTexture(*texture, src, dst, 0, {0.5f, 0.5f}, false, false, item.color);
            return;
        }
        case UiDrawItem::Kind::Triangles: {
            Texture* texture = item.sprite ? item.sprite->GetTexture(_device) : nullptr;
            if (item.sprite && !texture) return;
            Rect pr = item.sprite ? item.sprite->PixelRect() : Rect();
            float texW = texture ? static_cast<float>(texture->Width()) : 1.f;
            float texH = texture ? static_cast<float>(texture->Height()) : 1.f;
            std::vector<RenderDevice::Vertex> vertices;
            vertices.reserve(item.vertices.size());
            for (const UiVertex& v : item.vertices) {
                Vector2 uv(0, 0);
                // Maps sprite uv to uv of the whole texture: with pr.x 32, width 64 and a texture
                // 256 wide, u 0.5 becomes (32 + 32) / 256 = 0.25.
                if (texture) uv = {(pr.x + v.uv.x * pr.width) / texW, (pr.y + (1 - v.uv.y) * pr.height) / texH};
                vertices.push_back({ToDevice(v.position, scale), uv});
            }
            _device.DrawTriangles(texture, vertices, item.color);
            return;
        }
        case UiDrawItem::Kind::Text: {
            Rect box = ToDevice(item.rect, scale);
            float px = item.fontSize * scale * _screenToDevice.y;
            // 0 stands for no wrapping, so a wrapped box is kept at 1 or more; a collapsed box
            // would otherwise stop wrapping.
            float maxWidth = item.wrap ? std::max(1.f, box.width) : 0.f;
            Vector2 size = _device.MeasureText(item.text, px, maxWidth);
            Vector2 align = AnchorFraction(item.alignment);
            // x is the point the text aligns to, such as the box's middle for centred text, while
            // y is the top of the text block. Text taller than its box gives a negative offset: 30
            // in a box of 20, centred, starts 5 above it.
            float x = box.x + box.width * align.x;
            float y = box.y + (box.height - size.y) * align.y;
            _device.DrawText(item.text, px, {x, y}, item.color, HorizontalAlign(item.alignment), maxWidth);
            return;
        }
    }
}

void UiRenderer::DrawImmediateGui(const GuiPointer& pointer) {
    // The pass must run first, as it records the commands taken next.
    ImmediateGui::RunPass(pointer);
    for (const GuiCommand& c : ImmediateGui::TakeCommands()) {
        const GuiStyle& s = c.style;
        // A pressed background with zero alpha counts as unset and keeps the normal one.
        Color background = c.pressed && s.pressedBackground.a > 0 ? s.pressedBackground : s.background;
        if (background.a > 0) _device.DrawFilledRect(c.rect, background);
        if (c.text.empty() || !(s.fontSize > 0)) continue;
        Rect inner{c.rect.x + s.paddingLeft, c.rect.y + s.paddingTop,
                   std::max(0.f, c.rect.width - s.paddingLeft - s.paddingRight),
                   std::max(0.f, c.rect.height - s.paddingTop - s.paddingBottom)};
        float maxWidth = s.wordWrap ? std::max(1.f, inner.width) : 0.f;
        Vector2 size = _device.MeasureText(c.text, s.fontSize, maxWidth);
        Vector2 align = AnchorFraction(s.alignment);
        // Clips to the full rectangle, not the padded one: padding positions and wraps the text
        // but does not cut it off.
        _device.PushClipRect(c.rect);
        _device.DrawText(c.text, s.fontSize,
                         {inner.x + inner.width * align.x, inner.y + (inner.height - size.y) * align.y},
                         s.textColor, HorizontalAlign(s.alignment), maxWidth);
        _device.PopClipRect();
    }
}

GuiPointer UiRenderer::PointerFromInput(float screenHeight) {
    GuiPointer p;
    auto flip = [screenHeight](Vector2 v) { return Vector2(v.x, screenHeight - v.y); };
    // Any touch takes precedence, and the mouse is then not read at all.
    if (Input::TouchCount() > 0) {
        Touch t = Input::GetTouch(0);
        p.position = flip(t.position);
        p.pressed = t.phase == TouchPhase::Began;
        p.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // Held is true from the frame of the press and turns false in the frame of the release.
        p.held = !p.released;
        return p;
    }
    p.position = flip(Input::MousePosition());
    p.pressed = Input::GetMouseButtonDown(0);
    p.held = Input::GetMouseButton(0);
    p.released = Input::GetMouseButtonUp(0);
    return p;
}

}  // namespace engine
