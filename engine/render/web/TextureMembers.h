// The body of class Texture that the web backend (the page's canvas) adds: its own operations and state.
// Included inside the class by engine/render/Texture.h, nowhere else.
    // The page's picture (a canvas) this texture draws; engine/render/web.
    int CanvasId() const { return _canvasId; }

private:
    Texture(int canvasId, std::weak_ptr<int> owner, int width, int height);

    int _canvasId = 0;
    std::weak_ptr<int> _owner;  // the device's liveness token
