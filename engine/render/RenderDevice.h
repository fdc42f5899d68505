#pragma once
// The 2D drawing device: a window with an accelerated renderer, or a headless software renderer
// drawing into memory (no display needed). Screen pixels, origin top-left, y down.
//
// Sections: creation; frames; drawing; text; clipping; stretched copies; capture.
// Everything here runs on one thread, the render thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Image.h"
#include "engine/render/SliceBorders.h"
#include "engine/render/internal/DrawCommand.h"
#include "engine/render/internal/DrawGeometry.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace engine {

class ScaledSurfaceCache;
class Texture;
class TextRenderer;

// Which point of each text line the position names: its left end, its middle or its right end.
enum class TextAlign { Left, Center, Right };

// What a window draws a frame at: the device's size (what captures read) or, for display only,
// the size the frame is shown at when that is smaller, which costs far fewer pixels. Drawing
// coordinates are device pixels either way. Headless devices always draw at their size.
enum class FrameTarget { Device, Window };

class RenderDevice {
public:
    // A resizable window with vsync; falls back to SDL's software renderer when no accelerated one
    // is available. Null (and an error line) when no window can be opened, e.g. without a display.
    // The device reads no events; the input side pumps them, resizing included. A frame size given
    // here (see SetFrameSize) lets a software window draw into memory of its own, where it keeps
    // stretched copies as a headless device does; its frame size is then fixed.
    static std::unique_ptr<RenderDevice> CreateWindow(std::string_view title, int width, int height,
                                                      int frameWidth = 0, int frameHeight = 0);
    // Software rendering into memory of the given size; needs no display and no video subsystem.
    static std::unique_ptr<RenderDevice> CreateHeadless(int width, int height);

    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // Output size in pixels: the frame size when one is set, otherwise a window's drawable size
    // (which follows resizing and high-dpi scaling).
    int Width() const;
    int Height() const;
    // A window draws frames of this size (a device profile's screen) and shows them stretched to
    // the window; 0 × 0 follows the window. Headless devices have their size from creation.
    void SetFrameSize(int width, int height);
    // Unique for the process, never reused: keys per-device caches.
    std::uint64_t Id() const { return _id; }

    // --- Frames -----------------------------------------------------------------------------------
    // Inside a frame, starts it again (what was drawn is dropped), e.g. at the device's size for
    // a capture after it was drawn for the window.
    void BeginFrame(Color clear, FrameTarget target = FrameTarget::Device);
    // What the current (or, outside a frame, the last) frame was drawn at; Device when the two
    // sizes are the same.
    FrameTarget CurrentTarget() const;
    // Shows the frame (a window waits for vsync here) and ends its clip rects.
    void EndFrame();
    bool InFrame() const { return _inFrame; }
    // Frames ended so far.
    std::uint64_t FrameCount() const { return _frameCount; }

    // --- Drawing ----------------------------------------------------------------------------------
    // `source` in texture pixels (an empty rect means the whole texture); `destination` in screen
    // pixels. The rotation is clockwise on screen, in degrees, about `pivot`, given as a fraction of
    // the destination rect ((0,0) its top-left corner). The tint multiplies every channel; channels
    // are clamped to 0..1, so a tint cannot brighten.
    void DrawTexture(const Texture& texture, const Rect& source, const Rect& destination, float angleDegrees,
                     Vector2 pivot = {0.5f, 0.5f}, bool flipX = false, bool flipY = false,
                     Color tint = Color::White());
    // The whole texture, unturned.
    void DrawTexture(const Texture& texture, const Rect& destination, Color tint = Color::White());
    // 9-slice: corners keep their pixel size, edges stretch along one axis, the centre along both.
    // Borders that do not fit the destination shrink in proportion.
    void DrawSliced(const Texture& texture, const Rect& source, const SliceBorders& borders,
                    const Rect& destination, Color tint = Color::White());
    void DrawSliced(const Texture& texture, const SliceBorders& borders, const Rect& destination,
                    Color tint = Color::White());
    // Alpha below 1 blends with what is there.
    void DrawFilledRect(const Rect& rect, Color color);
    // The outline lies inside the rect.
    void DrawRectOutline(const Rect& rect, Color color, float thickness = 1);

    // --- Text (UTF-8, DejaVu Sans) ----------------------------------------------------------------
    // `position`: the top of the first line, and the left end, middle or right end of every line.
    // `fontSize` in pixels. With `maxWidth` > 0 lines wrap between words, and a word wider than
    // that is broken between characters. "\n" starts a new line.
    void DrawText(std::string_view text, float fontSize, Vector2 position, Color color,
                  TextAlign align = TextAlign::Left, float maxWidth = 0);
    // Width of the widest line and height of all lines, in pixels; (0, 0) for empty text.
    Vector2 MeasureText(std::string_view text, float fontSize, float maxWidth = 0);
    // Distance between the tops of two lines.
    float LineHeight(float fontSize);
    // Laid-out texts kept for reuse; unused ones go after a few seconds of frames.
    std::size_t CachedTextCount() const;

    // --- Clipping ---------------------------------------------------------------------------------
    // Nested rects intersect; every push needs a pop within the same frame.
    void PushClipRect(const Rect& rect);
    void PopClipRect();

    // --- Stretched copies (software rendering) ----------------------------------------------------
    // A software device keeps each picture it stretches at the size it was drawn, so that steady
    // frames only blend them; the pixels are the same as stretching anew. Off, every draw
    // stretches again (the reference the copies are checked and measured against).
    void SetScaledCopiesEnabled(bool enabled);
    std::size_t ScaledCopyCount() const;
    std::size_t ScaledCopyBytes() const;
    // Memory the copies may take before the least recently used go.
    static constexpr std::size_t SCALED_COPY_BUDGET = 40u << 20;

    // --- Capture ----------------------------------------------------------------------------------
    // Inside a frame: what has been drawn so far. Outside: the last frame shown. RGBA, output size.
    // A frame drawn at the window's size only is not captured (an error).
    std::optional<Image> CaptureFrame();

    // Triangles in screen pixels with texture coordinates 0..1 (ignored without a texture), one
    // colour for all; three vertices per triangle. Blends like DrawTexture.
    struct Vertex {
        Vector2 position;
        Vector2 uv;
    };
    void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, Color color);

    // What the backend adds: its own operations, then its private state (render/desktop or
    // render/web, whichever the build compiles).
#include "RenderDeviceMembers.h"
};

}  // namespace engine
