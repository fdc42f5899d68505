// The body of class Texture that the desktop backend (SDL) adds: its own operations and state.
// Included inside the class by engine/render/Texture.h, nowhere else.
    // Any SDL surface; the surface stays the caller's.
    static std::unique_ptr<Texture> FromSurface(RenderDevice& device, SDL_Surface* surface);
    SDL_Texture* Native() const { return _texture; }

private:
    friend class RenderDevice;

    Texture(SDL_Texture* texture, std::weak_ptr<SDL_Renderer> owner, int width, int height);
    // On a software device the pixels stay readable (a streaming texture), so that the device
    // can keep stretched copies. Hands the pixels to `use` while they are locked; false when
    // they cannot be read.
    bool ReadPixels(const std::function<void(SDL_Surface& pixels)>& use) const;

    SDL_Texture* _texture = nullptr;
    // The renderer frees its textures itself when it goes, so a texture that outlives it must not.
    std::weak_ptr<SDL_Renderer> _owner;
    // Told when the texture goes, while _owner is alive.
    RenderDevice* _device = nullptr;
    bool _readable = false;
