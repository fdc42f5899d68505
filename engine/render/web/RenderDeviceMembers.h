// The body of class RenderDevice that the web backend (the page's canvas) adds: its own operations and state.
// Included inside the class by engine/render/RenderDevice.h, nowhere else.
public:
    bool IsHeadless() const { return false; }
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
