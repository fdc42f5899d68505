// The web build's RenderDevice: the page's 2D canvas. Textures are canvases of their own
// (CanvasTexture.cpp), text is drawn by the browser with the packaged DejaVu Sans loaded as a
// FontFace, tinted pictures are kept as tinted copies per colour. The canvas is drawn at its
// element's size in device pixels, which follows the browser window.
#include <emscripten.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/render/Color32.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextWrap.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

// clang-format off
EM_JS(void, pv_canvas_init, (const std::uint8_t* font, int fontBytes), {
    var canvas = Module["canvas"] || document.getElementById("canvas");
    if (!canvas) {
        canvas = document.createElement("canvas");
        canvas.id = "canvas";
        document.body.appendChild(canvas);
    }
    Module["canvas"] = canvas;
    var ctx = canvas.getContext("2d", {alpha: false});
    var pv = Module.pvCanvas = {canvas: canvas, ctx: ctx, textures: [null], free: [], fontGeneration: 0,
                                family: "sans-serif", measureCache: new Map()};
    ctx.imageSmoothingEnabled = true;
    if (fontBytes > 0 && typeof FontFace !== "undefined") {
        // slice copies the bytes out of the WebAssembly heap. The face loads asynchronously, while
        // CreateCanvas frees its buffer as soon as this function returns.
        var data = HEAPU8.slice(font, font + fontBytes).buffer;
        var face = new FontFace("PavletteSans", data);
        // Until this promise settles, text is measured and drawn in the fallback family. Raising
        // fontGeneration afterwards is how TextCache::CheckFont learns that its layouts are stale.
        face.load().then(function(loaded) {
            document.fonts.add(loaded);
            pv.family = "PavletteSans";
            // The cache keys hold size and text but no family, so widths from the fallback font
            // would otherwise be returned for the new one.
            pv.measureCache = new Map();
            pv.fontGeneration++;
        }, function(e) { console.warn("The packaged font could not be loaded: " + e); });
    }
});

// Matches the canvas's pixel buffer to its element and reports the size. An element 800 CSS pixels
// wide at a device ratio of 1.5 gets a buffer 1200 pixels wide. The floor of 1 keeps a collapsed
// element from giving an empty canvas.
EM_JS(void, pv_canvas_size, (int* width, int* height), {
    var pv = Module.pvCanvas;
    var c = pv.canvas;
    var ratio = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round((c.clientWidth || c.width) * ratio));
    var h = Math.max(1, Math.round((c.clientHeight || c.height) * ratio));
    if (c.width !== w || c.height !== h) {
        // Assigning a canvas dimension erases the picture and resets the context's state, even
        // when the value is unchanged. That is why it happens on a real change alone, and why
        // smoothing is switched on again below.
        c.width = w;
        c.height = h;
        pv.ctx.imageSmoothingEnabled = true;
    }
    HEAP32[width >> 2] = w;
    HEAP32[height >> 2] = h;
});

EM_JS(int, pv_font_generation, (), { return Module.pvCanvas.fontGeneration; });

// Resets what a previous frame may have left in the context. The "copy" mode writes the clear
// colour without blending it with the old pixels.
EM_JS(void, pv_begin_frame, (float r, float g, float b), {
    var ctx = Module.pvCanvas.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = "copy";
    ctx.fillStyle = "rgb(" + r + "," + g + "," + b + ")";
    ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
    ctx.globalCompositeOperation = "source-over";
});

// Undoes the saves of pushes that were never popped. A clip left on the context would also cut the
// next frame's clear and draws.
EM_JS(void, pv_end_frame, (int openClips), {
    var ctx = Module.pvCanvas.ctx;
    for (var i = 0; i < openClips; ++i) ctx.restore();
});

EM_JS(void, pv_fill_rect, (float x, float y, float w, float h, int r, int g, int b, float a), {
    var ctx = Module.pvCanvas.ctx;
    ctx.fillStyle = "rgba(" + r + "," + g + "," + b + "," + a + ")";
    ctx.fillRect(x, y, w, h);
});

// A canvas clip can only be narrowed, so the state is saved first and restoring it is the way back
// to the wider clip. Each call needs one pv_pop_clip, or its share of pv_end_frame.
EM_JS(void, pv_push_clip, (int x, int y, int w, int h), {
    var ctx = Module.pvCanvas.ctx;
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
});

EM_JS(void, pv_pop_clip, (), { Module.pvCanvas.ctx.restore(); });

// The picture to draw for a tint: the texture itself when only alpha changes, else a tinted copy
// (multiplied colour, the texture's own alpha), kept per colour for the frames that follow.
EM_JS(void, pv_draw_image, (int id, float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh,
                             float angle, float px, float py, int flipX, int flipY, int r, int g, int b, float a), {
    var pv = Module.pvCanvas;
    var tex = pv.textures[id];
    if (!tex) return;
    var source = tex.canvas;
    if (r !== 255 || g !== 255 || b !== 255) {
        // Packs the tint into one number for the map: 255, 128, 0 becomes 0xFF8000. Alpha stays
        // out of the key because globalAlpha applies it at draw time, so a fading picture reuses
        // one copy.
        var key = (r << 16) | (g << 8) | b;
        tex.tints = tex.tints || new Map();
        source = tex.tints.get(key);
        if (!source) {
            source = document.createElement("canvas");
            source.width = tex.canvas.width;
            source.height = tex.canvas.height;
            var t = source.getContext("2d");
            t.drawImage(tex.canvas, 0, 0);
            // Multiplying by 128 takes a channel of 200 to about 100. The fill also colours the
            // transparent pixels, so the "destination-in" draw after it cuts the result back to
            // the texture's own alpha.
            t.globalCompositeOperation = "multiply";
            t.fillStyle = "rgb(" + r + "," + g + "," + b + ")";
            t.fillRect(0, 0, source.width, source.height);
            t.globalCompositeOperation = "destination-in";
            t.drawImage(tex.canvas, 0, 0);
            // A Map iterates in insertion order, so the copy made first goes, however recently it
            // was used. This holds a texture to 16 tinted canvases, each as large as the texture.
            if (tex.tints.size >= 16) tex.tints.delete(tex.tints.keys().next().value);
            tex.tints.set(key, source);
        }
    }
    if (sw <= 0 || sh <= 0) { sx = 0; sy = 0; sw = tex.canvas.width; sh = tex.canvas.height; }
    var ctx = pv.ctx;
    ctx.globalAlpha = a;
    if (angle === 0 && !flipX && !flipY) {
        ctx.drawImage(source, sx, sy, sw, sh, dx, dy, dw, dh);
    } else {
        // The pivot is a fraction of the destination: with dx 100, dw 50 and px 0.5 the origin
        // moves to x 125, and rotation and flips then happen about that point.
        var cx = dx + px * dw, cy = dy + py * dh;
        ctx.save();
        ctx.translate(cx, cy);
        if (angle !== 0) ctx.rotate(angle * Math.PI / 180);
        ctx.scale(flipX ? -1 : 1, flipY ? -1 : 1);
        // Flips mirror about the pivot as SDL does: the picture's centre stays where it was.
        var ox = flipX ? -(dw - px * dw) : -px * dw;
        // With dw 100 and px 0.25, a flipped picture is drawn from -75 to 25, which the scale of
        // -1 turns into -25 to 75, the same span as without the flip.
        var oy = flipY ? -(dh - py * dh) : -py * dh;
        ctx.drawImage(source, sx, sy, sw, sh, ox, oy, dw, dh);
        ctx.restore();
    }
    ctx.globalAlpha = 1;
});

// Each triangle maps its texture corners onto the screen with one affine transform, drawn
// through the triangle as a clip path.
EM_JS(void, pv_draw_triangles, (int id, const float* data, int count, int r, int g, int b, float a), {
    var pv = Module.pvCanvas;
    var ctx = pv.ctx;
    var tex = id ? pv.textures[id] : null;
    var f = HEAPF32.subarray(data >> 2, (data >> 2) + count * 4);
    ctx.globalAlpha = a;
    ctx.fillStyle = "rgb(" + r + "," + g + "," + b + ")";
    for (var i = 0; i + 2 < count; i += 3) {
        // A vertex is four floats, x, y, u, v, as DrawTriangles packs them. The second triangle
        // has i = 3 and so starts at float 12. The loop condition drops one or two vertices left
        // over at the end.
        var o = i * 4;
        var x0 = f[o], y0 = f[o + 1], x1 = f[o + 4], y1 = f[o + 5], x2 = f[o + 8], y2 = f[o + 9];
        ctx.save();
        ctx.beginPath();
        ctx.moveTo(x0, y0);
        ctx.lineTo(x1, y1);
        ctx.lineTo(x2, y2);
        ctx.closePath();
        if (!tex) {
            ctx.fill();
            ctx.restore();
            continue;
        }
        ctx.clip();
        var W = tex.canvas.width, H = tex.canvas.height;
        // Texture coordinates are fractions of the picture; the transform below works in its
        // pixels.
        var u0 = f[o + 2] * W, v0 = f[o + 3] * H, u1 = f[o + 6] * W, v1 = f[o + 7] * H,
            u2 = f[o + 10] * W, v2 = f[o + 11] * H;
        // Twice the signed area of the triangle in the texture. At zero its corners lie on one
        // line, no affine map exists and the divisions below would fail, so nothing is drawn.
        var det = (u1 - u0) * (v2 - v0) - (u2 - u0) * (v1 - v0);
        if (det !== 0) {
            // Solves for the matrix that takes the texture's edge vectors to the screen's. Texture
            // corners (0,0), (10,0), (0,10) going to (0,0), (20,0), (0,20) give det 100, ma and md
            // 2, mb and mc 0: a plain doubling.
            var ma = ((x1 - x0) * (v2 - v0) - (x2 - x0) * (v1 - v0)) / det;
            var mb = ((y1 - y0) * (v2 - v0) - (y2 - y0) * (v1 - v0)) / det;
            var mc = ((x2 - x0) * (u1 - u0) - (x1 - x0) * (u2 - u0)) / det;
            var md = ((y2 - y0) * (u1 - u0) - (y1 - y0) * (u2 - u0)) / det;
            // The last two arguments are the translation that puts the first texture corner
            // exactly on x0, y0.
            ctx.transform(ma, mb, mc, md, x0 - ma * u0 - mc * v0, y0 - mb * u0 - md * v0);
            ctx.drawImage(tex.canvas, 0, 0);
        }
        ctx.restore();
    }
    ctx.globalAlpha = 1;
});

// Width of one line in whole pixels, rounded up so that the text fits in what is reported. Asking
// the browser is the costly part, so answers are cached by size and text.
EM_JS(int, pv_measure_text, (const char* text, int px), {
    var pv = Module.pvCanvas;
    var s = UTF8ToString(text);
    var key = px + "/" + s;
    var w = pv.measureCache.get(key);
    if (w === undefined) {
        pv.ctx.font = px + "px " + pv.family;
        w = Math.ceil(pv.ctx.measureText(s).width);
        // The cache is emptied in one go instead of tracking the age of entries; widths still
        // needed are simply measured again.
        if (pv.measureCache.size > 4096) pv.measureCache.clear();
        pv.measureCache.set(key, w);
    }
    return w;
});

// The height comes from the font's own bounding box, whatever the sample letters. Where the
// browser does not report one, 1.17 times the size stands in: 20 pixels give 23.4, rounded up to
// 24.
EM_JS(int, pv_line_height, (int px), {
    var pv = Module.pvCanvas;
    pv.ctx.font = px + "px " + pv.family;
    var m = pv.ctx.measureText("Mg");
    var h = (m.fontBoundingBoxAscent || 0) + (m.fontBoundingBoxDescent || 0);
    return Math.ceil(h > 0 ? h : px * 1.17);
});

// With the "top" baseline y is the upper edge of the line, which lets DrawText step down by whole
// line heights.
EM_JS(void, pv_fill_text, (const char* text, int px, float x, float y, int r, int g, int b, float a), {
    var pv = Module.pvCanvas;
    var ctx = pv.ctx;
    ctx.font = px + "px " + pv.family;
    ctx.textBaseline = "top";
    ctx.textAlign = "left";
    ctx.fillStyle = "rgba(" + r + "," + g + "," + b + "," + a + ")";
    ctx.fillText(UTF8ToString(text), x, y);
});

EM_JS(int, pv_read_pixels, (std::uint8_t* out, int w, int h), {
    try {
        // getImageData gives RGBA bytes, rows top to bottom, so `out` must have room for w * h * 4
        // of them. It throws when the page may not read the canvas, and the caller then gets 0.
        var pixels = Module.pvCanvas.ctx.getImageData(0, 0, w, h).data;
        HEAPU8.set(pixels, out);
        return 1;
    } catch (e) {
        console.error("The canvas cannot be read: " + e);
        return 0;
    }
});
// clang-format on

namespace engine {
namespace {

constexpr int MIN_PIXELS = 1;
constexpr int MAX_PIXELS = 512;
// Limits the wrap width before it becomes an int, since converting a float too large for int is
// undefined.
constexpr int MAX_WRAP_WIDTH = 1 << 20;
constexpr std::uint64_t KEEP_FRAMES = 120;
constexpr std::size_t MAX_BLOCKS = 1024;

// The whole pixel size for a font size, or 0 for one that shows nothing. 0.5 rounds to 1, 14.4 to
// 14, 600 is cut to 512, and NaN, infinities or anything under 0.5 give 0.
int PixelSize(float fontSize) {
    if (!std::isfinite(fontSize) || fontSize < MIN_PIXELS - 0.5f) return 0;
    return std::min(static_cast<int>(std::lround(fontSize)), MAX_PIXELS);
}

std::atomic<std::uint64_t> nextDeviceId{1};

}  // namespace

// Keeps wrapped and measured texts between frames, so that a label drawn every frame is laid out
// once. Entries leave when unused for KEEP_FRAMES, when room is needed, or when the font changes.
struct RenderDevice::TextCache {
    struct Block {
        std::vector<std::string> lines;
        std::vector<int> widths;
        int width = 0;
        int lineHeight = 0;
        int pixels = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    std::unordered_map<std::string, Block> blocks;
    std::unordered_map<int, int> lineHeights;
    int fontGeneration = 0;
    // Number of the last finished frame, set by EndFrame and used to stamp the blocks in use.
    std::uint64_t frame = 0;
    std::vector<std::uint8_t> fontData;  // kept while the page decodes it

    int LineHeight(int pixels) {
        auto it = lineHeights.find(pixels);
        if (it != lineHeights.end()) return it->second;
        return lineHeights[pixels] = pv_line_height(pixels);
    }

    // Texts measured with the fallback font are laid out again once the packaged one is in.
    void CheckFont() {
        int generation = pv_font_generation();
        if (generation == fontGeneration) return;
        fontGeneration = generation;
        blocks.clear();
        lineHeights.clear();
    }

    // Finds or makes the layout of a text; null when there is nothing to show. The pointer is good
    // until the next Layout, CheckFont or EndFrame, any of which may erase the block.
    const Block* Layout(std::string_view text, float fontSize, float maxWidth) {
        int pixels = PixelSize(fontSize);
        if (text.empty() || pixels == 0) return nullptr;
        // 0 stands for a missing, negative or non-finite limit. A positive limit under one pixel
        // becomes 1, so that it is not mistaken for that case.
        int wrapWidth =
            std::isfinite(maxWidth) && maxWidth > 0
                ? std::max(1, static_cast<int>(std::min(maxWidth, static_cast<float>(MAX_WRAP_WIDTH))))
                : 0;
        // "Play" at 16 pixels wrapped to 200 has the key "16/200/Play". The numbers come first, so
        // slashes in the text cannot make two keys collide.
        std::string key = std::to_string(pixels) + '/' + std::to_string(wrapWidth) + '/';
        key.append(text);
        if (auto it = blocks.find(key); it != blocks.end()) {
            it->second.lastUsedFrame = frame;
            return &it->second;
        }
        auto measure = [pixels](const std::string& line) {
            return line.empty() ? 0 : pv_measure_text(line.c_str(), pixels);
        };
        Block block;
        block.lines = WrapText(text, wrapWidth, measure);
        block.pixels = pixels;
        block.lineHeight = LineHeight(pixels);
        block.lastUsedFrame = frame;
        // widths runs parallel to lines, which DrawText needs to align each line by itself; the
        // block is as wide as its widest line.
        for (const std::string& line : block.lines) {
            block.widths.push_back(measure(line));
            block.width = std::max(block.width, block.widths.back());
        }
        // Removes the block unused for longest by scanning them all, which happens just when a new
        // text meets a full cache. Doing so before the insertion means the block returned cannot
        // be the one erased.
        if (blocks.size() >= MAX_BLOCKS) {
            auto oldest = blocks.begin();
            for (auto it = blocks.begin(); it != blocks.end(); ++it)
                if (it->second.lastUsedFrame < oldest->second.lastUsedFrame) oldest = it;
            blocks.erase(oldest);
        }
        return &blocks.emplace(std::move(key), std::move(block)).first->second;
    }

    void EndFrame(std::uint64_t f) {
        frame = f;
        // A block stamped 10 survives EndFrame(130), as 10 + 120 is not below 130, and goes at
        // 131.
        std::erase_if(blocks, [&](const auto& entry) { return entry.second.lastUsedFrame + KEEP_FRAMES < f; });
    }
};

RenderDevice::RenderDevice() : _id(nextDeviceId++), _alive(std::make_shared<int>(0)), _text(std::make_unique<TextCache>()) {}

RenderDevice::~RenderDevice() = default;

std::unique_ptr<RenderDevice> RenderDevice::CreateCanvas() {
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    std::filesystem::path fontPath = Resources::AssetsDir() / "Fonts" / "DejaVuSans.ttf";
    // In one read: a byte at a time through a stream cost milliseconds before the first frame.
    if (std::optional<std::string> font = Resources::ReadFile(fontPath))
        device->_text->fontData.assign(font->begin(), font->end());
    if (device->_text->fontData.empty()) Log::Error("No font file found (DejaVuSans.ttf): text uses the page's font");
    // Has to run before any other pv_ function, as it creates the Module.pvCanvas they use. With
    // no font bytes it skips the FontFace and stays with the fallback family.
    pv_canvas_init(device->_text->fontData.data(), static_cast<int>(device->_text->fontData.size()));
    device->_text->fontData = {};  // the page has its copy
    // Gives Width and Height real values before the first BeginFrame.
    pv_canvas_size(&device->_frameWidth, &device->_frameHeight);
    return device;
}

int RenderDevice::Width() const {
    return _frameWidth;
}

int RenderDevice::Height() const {
    return _frameHeight;
}

void RenderDevice::SetFrameSize(int, int) {
    // The canvas follows its element in the page.
}

// The canvas is the only frame, at the page's size: captures read what is shown.
void RenderDevice::BeginFrame(Color clear, FrameTarget) {
    // The size comes before the clear because resizing wipes the canvas; doing it later in the
    // frame would lose what was drawn.
    pv_canvas_size(&_frameWidth, &_frameHeight);
    _text->CheckFont();
    _inFrame = true;
    _clips.clear();
    Color32 c = Color32::FromColor(clear);
    pv_begin_frame(c.r, c.g, c.b);
}

FrameTarget RenderDevice::CurrentTarget() const {
    return FrameTarget::Device;
}

void RenderDevice::EndFrame() {
    if (!_clips.empty()) {
        Log::Error("EndFrame with " + std::to_string(_clips.size()) + " clip rect(s) still pushed");
        // Must run before _clips is cleared, since the count tells how many saved canvas states to
        // restore.
        pv_end_frame(static_cast<int>(_clips.size()));
        _clips.clear();
    }
    _inFrame = false;
    ++_frameCount;
    _text->EndFrame(_frameCount);
}

void RenderDevice::DrawTexture(const Texture& texture, const Rect& source, const Rect& destination, float angleDegrees,
                               Vector2 pivot, bool flipX, bool flipY, Color tint) {
    if (!texture.BelongsTo(*this)) {
        Log::Error("DrawTexture: the texture belongs to another render device");
        return;
    }
    if (!internal::IsDrawable(destination) || ClipIsEmpty()) return;
    Rect src{};
    // A source that cannot be drawn leaves src at zero size, which pv_draw_image reads as the
    // whole picture.
    if (internal::IsDrawable(source))
        src = {std::round(source.x), std::round(source.y), std::round(source.width), std::round(source.height)};
    // Full turns count as none: 720 degrees leaves a remainder of 0, and the picture takes the
    // direct path without a transform.
    bool turned = std::isfinite(angleDegrees) && std::fmod(angleDegrees, 360.0f) != 0;
    if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) pivot = {0.5f, 0.5f};
    Color32 c = Color32::FromColor(tint);
    if (c.a == 0) return;
    pv_draw_image(texture.CanvasId(), src.x, src.y, src.width, src.height, destination.x, destination.y,
                  destination.width, destination.height, turned ? angleDegrees : 0.0f, pivot.x, pivot.y, flipX, flipY,
                  c.r, c.g, c.b, c.a / 255.0f);
}

void RenderDevice::DrawSliced(const Texture& texture, const Rect& source, const SliceBorders& borders,
                              const Rect& destination, Color tint) {
    if (!texture.BelongsTo(*this)) {
        Log::Error("DrawSliced: the texture belongs to another render device");
        return;
    }
    if (!internal::IsDrawable(destination) || ClipIsEmpty()) return;
    Rect s = internal::IsDrawable(source) ? source
                                : Rect{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    // Scales of 1 because destinations are already in canvas pixels.
    const internal::SliceGrid g = internal::LayOutSlices(s, borders, destination, 1, 1);
    Color32 c = Color32::FromColor(tint);
    if (c.a == 0) return;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float srcX = std::round(g.sx[col]), srcY = std::round(g.sy[row]);
            float srcW = std::round(g.sx[col + 1]) - srcX, srcH = std::round(g.sy[row + 1]) - srcY;
            // Whole-pixel edges, so that the pieces meet without seams.
            float l0 = std::round(g.dx[col]), t0 = std::round(g.dy[row]);
            // Sizes are differences of rounded edges, not rounded sizes. Edges at 10.4 and 20.6
            // give a piece from 10 to 21, and the next one starts at 21.
            float dstW = std::round(g.dx[col + 1]) - l0, dstH = std::round(g.dy[row + 1]) - t0;
            // Borders of zero give empty pieces. Skipping them matters beyond speed: pv_draw_image
            // would take an empty source for the whole picture and stretch it into the piece.
            if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) continue;
            pv_draw_image(texture.CanvasId(), srcX, srcY, srcW, srcH, l0, t0, dstW, dstH, 0, 0.5f, 0.5f, 0, 0, c.r,
                          c.g, c.b, c.a / 255.0f);
        }
    }
}

void RenderDevice::DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, Color color) {
    if (texture != nullptr && !texture->BelongsTo(*this)) {
        Log::Error("DrawTriangles: the texture belongs to another render device");
        return;
    }
    if (vertices.empty() || ClipIsEmpty()) return;
    std::vector<float> data;
    data.reserve(vertices.size() * 4);
    for (const Vertex& v : vertices) {
        // One vertex that is not finite drops the whole call, before anything of it reaches the
        // canvas.
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.uv.x) ||
            !std::isfinite(v.uv.y))
            return;
        data.insert(data.end(), {v.position.x, v.position.y, v.uv.x, v.uv.y});
    }
    Color32 c = Color32::FromColor(color);
    // Id 0 means plain colour; slot 0 of the page's texture list is kept null, so no texture uses
    // it.
    pv_draw_triangles(texture ? texture->CanvasId() : 0, data.data(), static_cast<int>(vertices.size()), c.r, c.g,
                      c.b, c.a / 255.0f);
}

void RenderDevice::DrawFilledRect(const Rect& rect, Color color) {
    if (!internal::IsDrawable(rect) || ClipIsEmpty()) return;
    Color32 c = Color32::FromColor(color);
    if (c.a == 0) return;
    // Rounds the edges, so rects that share an edge meet without gap or overlap. One from 10.4 to
    // 10.6 fills the pixel from 10 to 11, while one from 10.1 to 10.3 rounds to nothing and is
    // skipped.
    float l = std::round(rect.x), t = std::round(rect.y);
    float w = std::round(rect.XMax()) - l, h = std::round(rect.YMax()) - t;
    if (w <= 0 || h <= 0) return;
    pv_fill_rect(l, t, w, h, c.r, c.g, c.b, c.a / 255.0f);
}

void RenderDevice::DrawText(std::string_view text, float fontSize, Vector2 position, Color color, TextAlign align,
                            float maxWidth) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || ClipIsEmpty()) return;
    const TextCache::Block* block = _text->Layout(text, fontSize, maxWidth);
    if (block == nullptr) return;
    Color32 c = Color32::FromColor(color);
    if (c.a == 0) return;
    for (std::size_t i = 0; i < block->lines.size(); ++i) {
        // A blank line draws nothing but still takes up its height, as y comes from the index.
        if (block->widths[i] <= 0) continue;
        float width = static_cast<float>(block->widths[i]);
        float x = align == TextAlign::Left     ? position.x
                  : align == TextAlign::Center ? position.x - width / 2
                                               : position.x - width;
        float y = position.y + static_cast<float>(i) * block->lineHeight;
        pv_fill_text(block->lines[i].c_str(), block->pixels, std::round(x), std::round(y), c.r, c.g, c.b,
                     c.a / 255.0f);
    }
}

// Shares its layouts with DrawText, so measuring a text and then drawing it with the same size and
// limit wraps it once and gives matching results.
Vector2 RenderDevice::MeasureText(std::string_view text, float fontSize, float maxWidth) {
    const TextCache::Block* block = _text->Layout(text, fontSize, maxWidth);
    if (block == nullptr) return {0, 0};
    return {static_cast<float>(block->width), static_cast<float>(block->lineHeight * block->lines.size())};
}

float RenderDevice::LineHeight(float fontSize) {
    int pixels = PixelSize(fontSize);
    return pixels > 0 ? static_cast<float>(_text->LineHeight(pixels)) : 0.0f;
}

std::size_t RenderDevice::CachedTextCount() const {
    return _text->blocks.size();
}

void RenderDevice::PushClipRect(const Rect& rect) {
    // Each entry is already cut to the one below it, so the top of the stack is the whole clip in
    // force.
    const Clip c = internal::ClipBox(rect, _clips.empty() ? nullptr : &_clips.back());
    _clips.push_back(c);
    // An empty clip is pushed as well, on both stacks, so that the matching pop stays correct. The
    // size is held at 0 because a canvas reads a negative one as a rect running the other way.
    pv_push_clip(c.x0, c.y0, std::max(0, c.x1 - c.x0), std::max(0, c.y1 - c.y0));
}

void RenderDevice::PopClipRect() {
    // Refusing the extra pop keeps _clips and the canvas's saved states in step.
    if (_clips.empty()) {
        Log::Error("PopClipRect without a matching PushClipRect");
        return;
    }
    _clips.pop_back();
    pv_pop_clip();
}

// The browser scales pictures itself; there are no stretched copies to keep.
void RenderDevice::SetScaledCopiesEnabled(bool) {}

std::size_t RenderDevice::ScaledCopyCount() const {
    return 0;
}

std::size_t RenderDevice::ScaledCopyBytes() const {
    return 0;
}

std::optional<Image> RenderDevice::CaptureFrame() {
    // A capture is allowed in the middle of the first frame and then shows what has been drawn so
    // far.
    if (_frameCount == 0 && !_inFrame) {
        Log::Error("CaptureFrame: nothing has been drawn yet");
        return std::nullopt;
    }
    // Made at the exact frame size, since pv_read_pixels fills width * height * 4 bytes without
    // checking the room.
    Image image(_frameWidth, _frameHeight);
    if (!pv_read_pixels(image.Pixels().data(), _frameWidth, _frameHeight)) {
        Log::Error("CaptureFrame: cannot read the canvas");
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
