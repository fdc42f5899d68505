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

#ifdef __EMSCRIPTEN__
    bool IsHeadless() const { return false; }
#else
    bool IsHeadless() const { return _window == nullptr; }
#endif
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

#ifdef __EMSCRIPTEN__
    // The page's canvas, sized to the element (device pixels) each frame. engine/render/web.
    static std::unique_ptr<RenderDevice> CreateCanvas();

private:
    friend class Texture;
    RenderDevice();
    bool ClipIsEmpty() const;
    struct TextCache;  // laid-out texts, as the desktop's TextRenderer keeps them

    std::uint64_t _id = 0;
    bool _inFrame = false;
    std::uint64_t _frameCount = 0;
    int _frameWidth = 0;
    int _frameHeight = 0;
    using Clip = internal::PixelBox;
    std::vector<Clip> _clips;
    std::shared_ptr<int> _alive;  // textures hold it weakly to tell when the device has gone
    std::unique_ptr<TextCache> _text;
#else
    // --- Unchanged frames (SDL backend) -----------------------------------------------------------
    // A frame's draws are recorded and run when it ends, or when something reads its pixels first.
    // A frame asking for the same draws as the frame before, at the same size, is not drawn
    // again: its pixels are still there, for the window and for captures. Draws that an opaque
    // draw over the whole frame hides are not run. Off, every frame is drawn in full.
    void SetUnchangedFramesSkipped(bool skipped);
    struct FrameStats {
        int recorded = 0;      // draws the frame asked for
        int executed = 0;      // draws run; none when the frame was skipped
        bool cleared = false;  // BeginFrame's clear ran (nothing opaque covered the whole frame)
        bool skipped = false;  // the frame before's pixels were kept
    };
    // Of the last frame ended.
    const FrameStats& LastFrameStats() const { return _lastStats; }

    SDL_Renderer* NativeRenderer() const { return _renderer.get(); }
    // Null for a headless device.
    SDL_Window* NativeWindow() const { return _window; }

private:
    friend class Texture;

    // A frame texture of a window.
    struct FrameTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    using DrawCommand = internal::DrawCommand;
    // What a frame's pixels depend on besides its draws.
    struct FrameKey {
        const void* target = nullptr;  // the frame texture, or the memory drawn into
        std::uint64_t targetGeneration = 0;
        int width = 0, height = 0;
        float scaleX = 1, scaleY = 1;
        Color clear;
        bool operator==(const FrameKey&) const = default;
    };

    RenderDevice(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer);
    void Record(const DrawCommand& command);
    // Runs the draws recorded and not yet run; the first time in a frame, from the last one that
    // covers the frame, or from its clear.
    void Flush();
    bool MatchesShownFrame() const;
    // The frame memory still holds the last frame when the next begins.
    bool KeepsPixels() const;
    // Of the frame being drawn, in output pixels.
    std::pair<int, int> OutputSize() const;
    void Execute(const DrawCommand& command);
    void ExecuteTexture(const DrawCommand& command);
    void ExecuteSliced(const DrawCommand& command);
    void ExecuteFilledRect(const DrawCommand& command);
    void ExecuteTriangles(const DrawCommand& command);
    // An opaque draw over the whole frame, with no clip pushed, in output pixels.
    bool CoversFrame(const DrawCommand& command) const;
    // A texture is going: draws of it still waiting are run first.
    void ForgetTexture(std::uint64_t id);
    static int WatchWindowEvents(void* device, SDL_Event* event);
    bool PrepareWindowTarget(FrameTarget target);
    // A software window with memory of its own (the frame size) draws into part of it.
    bool DrawsIntoOwnMemory() const { return _window != nullptr && _surface != nullptr; }
    void PrepareOwnMemory(FrameTarget target);
    // Shows the frame unless it is the one shown already and the window kept it.
    void ShowOwnMemory(bool changed);
    bool Prepare(FrameTexture& frame, int width, int height);
    // Device pixels to the pixels of the frame being drawn.
    Rect ToOutput(const Rect& r) const;
    void ApplyClip();
    bool ClipIsEmpty() const;
    void CopyTexture(const Texture& texture, const SDL_Rect* source, const SDL_FRect& destination);
    // Draws from a kept stretched copy where that gives SDL's own pixels; false when SDL must draw.
    bool CopyScaled(const Texture& texture, const SDL_Rect* source, const SDL_FRect& destination, bool flipX,
                    bool flipY);

    std::uint64_t _id = 0;
    SDL_Window* _window = nullptr;
    // Frame memory of a headless device or of a software window given its frame size; else null.
    SDL_Surface* _surface = nullptr;
    // Shared so that textures can tell when it has gone.
    std::shared_ptr<SDL_Renderer> _renderer;
    // A window draws into one of these and copies it to the screen, so the last frame can still
    // be read after it was shown: the device-size frame, and the smaller one a frame drawn for
    // display only uses. Null textures when the renderer has no render targets.
    FrameTexture _deviceFrame;
    FrameTexture _windowFrame;
    FrameTexture* _current = nullptr;  // the frame drawn into, or shown last
    // Device pixels to output pixels: 1 except while drawing at the window's size.
    float _scaleX = 1, _scaleY = 1;
    int _frameWidth = 0;
    int _frameHeight = 0;
    bool _inFrame = false;
    std::uint64_t _frameCount = 0;
    // Intersections of the pushed rects, in whole pixels; the back is in force.
    using Clip = internal::PixelBox;
    std::vector<Clip> _clips;
    std::unique_ptr<TextRenderer> _text;
    // The memory a software renderer draws into, when it is ours to read; else null.
    SDL_Surface* _canvas = nullptr;
    // The part of it drawn into, from its top-left corner (SDL's viewport): all of it, or the
    // shown size of a window's display frame.
    int _viewWidth = 0, _viewHeight = 0;
    bool _viewIsWindowSize = false;
    // When a software window shows its next frame, at the display's rate.
    double _nextShowSeconds = 0;
    std::unique_ptr<ScaledSurfaceCache> _scaled;
    bool _scaledEnabled = true;

    // The frame being recorded, and how much of it has run.
    std::vector<DrawCommand> _commands;
    std::vector<Vertex> _vertices;
    std::size_t _executed = 0;
    bool _started = false;  // its clear (or first covering draw) has run
    FrameKey _key;
    Color _clear;
    // The clips in force while the draws run (_clips is the recording's).
    std::vector<Clip> _executedClips;
    // The last frame ended, whose pixels are in the frame memory while _shownValid.
    std::vector<DrawCommand> _shownCommands;
    std::vector<Vertex> _shownVertices;
    FrameKey _shownKey;
    bool _shownValid = false;
    bool _skipUnchanged = true;
    FrameStats _stats, _lastStats;
    // Frames that drew: what the kept copies count their use in.
    std::uint64_t _drawnFrames = 0;
    // Bumped when a frame texture is made anew.
    std::uint64_t _targetGeneration = 0;
    // The window system lost or resized what was shown; set from SDL's event watch.
    std::atomic<bool> _showAgain{true};
    std::atomic<bool> _targetsLost{false};  // the renderer dropped its frame textures' pixels
    bool _closing = false;
#endif
};

}  // namespace engine
