// The body of class RenderDevice that the desktop backend (SDL) adds: its own operations and state.
// Included inside the class by engine/render/RenderDevice.h, nowhere else.
public:
    bool IsHeadless() const { return _window == nullptr; }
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
