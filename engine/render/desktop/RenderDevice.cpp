/*
 * Records the draws of a frame and plays them through an SDL renderer, leaving them out when the
 * frame would equal the one already shown. Between BeginFrame and EndFrame the Draw methods check
 * their input and append DrawCommands; Flush runs those not yet run, and EndFrame flushes if
 * needed and then shows the result. Pixels land in a memory surface, in a target texture that is
 * copied to the window, or in the window itself. Rects are recorded in the frame's own size and
 * scaled by _scaleX and _scaleY when they run. Devices with a memory surface also keep stretched
 * copies of pictures between frames.
 */
#include "engine/render/RenderDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <bit>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Color32.h"
#include "engine/render/ScaledSurfaceCache.h"
#include "engine/render/SoftwareBlend.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/internal/SurfaceMemory.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Whole-pixel edges, so that neighbouring rects meet without gaps or overlaps on every backend.
SDL_FRect SnapToPixels(float x0, float y0, float x1, float y1) {
    // Edges are rounded, not sizes: rects from 0 to 10.4 and from 10.4 to 20 share the edge 10. A
    // rect thinner than a pixel can come out with size 0, which the callers skip.
    float l = std::round(x0), t = std::round(y0), r = std::round(x1), b = std::round(y1);
    return {l, t, r - l, b - t};
}

// The mods stay on the SDL texture until they are set again, so ExecuteTexture and ExecuteSliced
// set them before they draw, and CopyScaled reads them back from the texture.
void SetTint(SDL_Texture* texture, Color tint) {
    Color32 c = Color32::FromColor(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

// Atomic, so that devices made on different threads at the same time still get different ids.
std::atomic<std::uint64_t> nextDeviceId{1};

// The frame's memory as fresh zero pages from the system, touched only where drawn: SDL would
// clear all of it at once, which a headless start whose frame nobody captures never needs.
SDL_Surface* CreateFrameSurface(int width, int height) {
    return internal::CreateOwnSurface(width, height, SDL_PIXELFORMAT_ARGB8888, true);
}

// The counterpart of CreateFrameSurface; a frame surface goes back through here and not straight
// to SDL_FreeSurface.
void FreeFrameSurface(SDL_Surface* surface) {
    internal::FreeOwnSurface(surface);
}

// Channels moved from one 32-bit layout to another, as SDL's plain blit moves them between layouts
// of whole-byte channels with alpha on both sides; nothing for any other pair, which SDL converts.
struct ChannelMove {
    // Entries run red, green, blue, alpha: the source mask of a channel, its shift in the source
    // and its shift in the target.
    Uint32 mask[4];
    int from[4], to[4];
    // Isolates a channel, brings it down to the low byte and lifts it to its new place. From
    // ABGR8888 to ARGB8888, 0xFF332211 becomes 0xFF112233: red 0x11 moves from bit 0 to bit 16,
    // blue 0x33 from bit 16 to bit 0.
    Uint32 Apply(Uint32 p) const {
        return (((p & mask[0]) >> from[0]) << to[0]) | (((p & mask[1]) >> from[1]) << to[1]) |
               (((p & mask[2]) >> from[2]) << to[2]) | (((p & mask[3]) >> from[3]) << to[3]);
    }
};

std::optional<ChannelMove> ChannelMoveFor(Uint32 fromFormat, Uint32 toFormat) {
    Uint32 in[4]{}, out[4]{};
    int bpp = 0;
    if (SDL_BYTESPERPIXEL(fromFormat) != 4 || SDL_BYTESPERPIXEL(toFormat) != 4 ||
        !SDL_PixelFormatEnumToMasks(fromFormat, &bpp, &in[0], &in[1], &in[2], &in[3]) ||
        !SDL_PixelFormatEnumToMasks(toFormat, &bpp, &out[0], &out[1], &out[2], &out[3]))
        return std::nullopt;
    // 0x00FF0000 shifted down by its 16 trailing zeros is 0xFF and passes. The zero test comes
    // first because a format without alpha has mask 0, and shifting by its 32 trailing zeros would
    // be undefined.
    const auto isByte = [](Uint32 m) { return m != 0 && (m >> std::countr_zero(m)) == 0xFF; };
    ChannelMove move{};
    for (int c = 0; c < 4; ++c) {
        if (!isByte(in[c]) || !isByte(out[c])) return std::nullopt;
        move.mask[c] = in[c];
        move.from[c] = std::countr_zero(in[c]);
        move.to[c] = std::countr_zero(out[c]);
    }
    return move;
}

// `pixels`' part `src` stretched to `dst`'s size as SDL's software renderer stretches it, then the
// part `crop` of that, mirrored and in `keptFormat`. Every byte of a copy is written, so its memory
// is not cleared first, and a copy kept whole is stretched straight into the memory it is kept in
// and converted there: no intermediate.
SDL_Surface* MakeScaledCopy(SDL_Surface& pixels, SDL_Rect src, const SDL_Rect& dst, const SDL_Rect& crop, bool flipX,
                            bool flipY, Uint32 keptFormat) {
    // There are three ways through: a whole, unmirrored copy is stretched and converted in place;
    // a format pair without a ChannelMove is converted by SDL; what is left is cut and mirrored
    // pixel by pixel. The caller owns the result. On failure it is null and the surfaces made on
    // the way are freed.
    const Uint32 format = pixels.format->format;
    const bool cropped = crop.w != dst.w || crop.h != dst.h;
    const bool mirrored = flipX || flipY;
    const bool sameFormat = keptFormat == format;
    const std::optional<ChannelMove> move = ChannelMoveFor(format, keptFormat);
    // Stretched whole, in the picture's own format, into `into`'s memory.
    const auto stretch = [&](SDL_Surface* into) {
        // SDL_SoftStretchLinear wants both surfaces in one format, so the view labels the memory
        // of `into` with the picture's format, whatever `into` itself says. Until the channels are
        // moved, `into` therefore holds pixels in a layout other than its own. Freeing the view
        // leaves the memory in place.
        SDL_Surface* view =
            SDL_CreateRGBSurfaceWithFormatFrom(into->pixels, into->w, into->h, 32, into->pitch, format);
        const bool ok = view != nullptr && SDL_SoftStretchLinear(&pixels, &src, view, nullptr) == 0;
        SDL_FreeSurface(view);
        return ok;
    };
    if (!cropped && !mirrored && (sameFormat || move)) {
        SDL_Surface* made = internal::CreateOwnSurface(dst.w, dst.h, keptFormat, false);
        if (made == nullptr || !stretch(made)) {
            internal::FreeOwnSurface(made);
            return nullptr;
        }
        if (!sameFormat) {
            auto* row = static_cast<std::uint8_t*>(made->pixels);
            // Rows advance by the pitch, which may be larger than the width in bytes. Converting
            // in place works because both layouts use four bytes a pixel and a pixel depends on
            // nothing but its own old value.
            for (int y = 0; y < made->h; ++y, row += made->pitch) {
                auto* pixel = reinterpret_cast<Uint32*>(row);
                for (int x = 0; x < made->w; ++x) pixel[x] = move->Apply(pixel[x]);
            }
        }
        return made;
    }
    SDL_Surface* whole = internal::CreateOwnSurface(dst.w, dst.h, format, false);
    if (whole == nullptr || !stretch(whole)) {
        internal::FreeOwnSurface(whole);
        return nullptr;
    }
    if (!sameFormat && !move) {
        // SDL converts; the stretched picture goes as soon as it has been.
        SDL_Surface* converted = internal::CreateOwnSurface(dst.w, dst.h, keptFormat, false);
        // Without blending the blit copies alpha as it is; blending would mix the picture with the
        // uncleared memory of `converted`.
        SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_NONE);
        const bool ok = converted != nullptr && SDL_BlitSurface(whole, nullptr, converted, nullptr) == 0;
        internal::FreeOwnSurface(whole);
        if (!ok) {
            internal::FreeOwnSurface(converted);
            return nullptr;
        }
        whole = converted;
        if (!cropped && !mirrored) return whole;
    }
    // Asks `whole` itself, because SDL may already have converted it above. When this is true
    // `move` has a value: the pairs without one were converted there.
    const bool convert = whole->format->format != keptFormat;
    SDL_Surface* made = internal::CreateOwnSurface(crop.w, crop.h, keptFormat, false);
    if (made != nullptr) {
        for (int y = 0; y < crop.h; ++y) {
            // The crop is counted in the mirrored picture, so mirroring comes first. With dst.h
            // 10, crop.y 2 and flipY, output row 0 reads row 10 - 1 - 2 = 7.
            const int fromY = flipY ? dst.h - 1 - (crop.y + y) : crop.y + y;
            const auto* in = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(whole->pixels) +
                                                             static_cast<std::ptrdiff_t>(fromY) * whole->pitch);
            auto* out = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(made->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * made->pitch);
            for (int x = 0; x < crop.w; ++x) {
                const Uint32 p = in[flipX ? dst.w - 1 - (crop.x + x) : crop.x + x];
                out[x] = convert ? move->Apply(p) : p;
            }
        }
    }
    internal::FreeOwnSurface(whole);
    return made;
}

}  // namespace

// `surface` is null for a window drawn through textures, and `window` is null for a headless
// device. The device takes over what it is given. The renderer is held shared so that textures can
// watch it through weak pointers.
RenderDevice::RenderDevice(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer)
    : _id(nextDeviceId++),
      _window(window),
      _surface(surface),
      _renderer(renderer, SDL_DestroyRenderer),
      _text(std::make_unique<TextRenderer>(*this)),
      _canvas(surface),
      _viewWidth(surface ? surface->w : 0),
      _viewHeight(surface ? surface->h : 0),
      _scaled(std::make_unique<ScaledSurfaceCache>(SCALED_COPY_BUDGET)) {
    // SDL keeps the plain `this`, so the device has to stay at its address until the destructor
    // removes the watch.
    if (_window != nullptr) SDL_AddEventWatch(WatchWindowEvents, this);
}

RenderDevice::~RenderDevice() {
    // The text textures go during this destructor; with the flag set, ForgetTexture returns at
    // once instead of drawing on a device that is being taken apart.
    _closing = true;
    // Removed first, so that no window event reaches a device that is half gone.
    if (_window != nullptr) SDL_DelEventWatch(WatchWindowEvents, this);
    _scaled.reset();
    _text.reset();
    if (_deviceFrame.texture != nullptr) SDL_DestroyTexture(_deviceFrame.texture);
    if (_windowFrame.texture != nullptr) SDL_DestroyTexture(_windowFrame.texture);
    // Textures and kept copies are gone by now, and the surface the renderer draws into is still
    // there. Freeing the surface first would leave the renderer with a dangling target.
    _renderer.reset();
    if (_surface != nullptr) FreeFrameSurface(_surface);
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
        // Gives back the reference that CreateWindow took with SDL_InitSubSystem.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(int width, int height) {
    if (width <= 0 || height <= 0 || width > Image::MAX_SIDE || height > Image::MAX_SIDE) {
        Log::Error("Cannot create a headless device of " + std::to_string(width) + "x" +
                   std::to_string(height) + " pixels");
        return nullptr;
    }
    // ARGB8888 is the layout SDL's software blitters are fastest with.
    SDL_Surface* surface = CreateFrameSurface(width, height);
    if (surface == nullptr) {
        Log::Error(std::string("Cannot create a headless frame: ") + SDL_GetError());
        return nullptr;
    }
    // The renderer draws into the surface but does not own it, so the failure path below has to
    // free the surface itself.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        Log::Error(std::string("Cannot create a software renderer: ") + SDL_GetError());
        FreeFrameSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<RenderDevice>(new RenderDevice(nullptr, surface, renderer));
}

// Tries an accelerated renderer, then a software one, and on failure undoes the steps done so far
// in reverse order. A frame size of 0 makes the frame follow the window's size.
std::unique_ptr<RenderDevice> RenderDevice::CreateWindow(std::string_view title, int width, int height,
                                                        int frameWidth, int frameHeight) {
    if (width <= 0 || height <= 0) {
        Log::Error("Cannot open a window of " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // A software renderer shows its frames through the window system as they are; SDL's default
    // would hand them to a (software, where there is no GPU) OpenGL to be drawn once more. The
    // environment's SDL_FRAMEBUFFER_ACCELERATION still wins.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "): drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        Log::Error(std::string("Cannot create a renderer for the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info{};
    // Asks the renderer what it is instead of relying on which of the two calls made it.
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software && frameWidth > 0 && frameHeight > 0 && frameWidth <= Image::MAX_SIDE &&
        frameHeight <= Image::MAX_SIDE) {
        // Drawn into memory of our own, then copied to the window surface.
        SDL_Surface* canvas = CreateFrameSurface(frameWidth, frameHeight);
        SDL_Renderer* own = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
        if (own != nullptr) {
            // The window's own renderer has to go before frames are shown through
            // SDL_GetWindowSurface, since SDL does not allow both on one window.
            SDL_DestroyRenderer(renderer);
            // ShowOwnMemory then copies the frame to the window as it is, whatever alpha the
            // drawing left in it.
            SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_NONE);
            auto device = std::unique_ptr<RenderDevice>(new RenderDevice(window, canvas, own));
            // Set directly, because SetFrameSize refuses to change the size of a window that draws
            // into its own memory.
            device->_frameWidth = frameWidth;
            device->_frameHeight = frameHeight;
            return device;
        }
        // The window's renderer has not been destroyed on this path, so the device falls back to
        // drawing with it.
        if (canvas != nullptr) FreeFrameSurface(canvas);
    }
    // Without a display's vsync SDL paces the frames itself, so a software window draws no more
    // frames than the display shows.
    if (software) SDL_RenderSetVSync(renderer, 1);
    auto device = std::unique_ptr<RenderDevice>(new RenderDevice(window, nullptr, renderer));
    if (frameWidth > 0 && frameHeight > 0) device->SetFrameSize(frameWidth, frameHeight);
    return device;
}

// A headless device ignores this: its surface fixes the size. For a window with textures, a width
// or height that is not positive clears both, and the frame follows the window again.
void RenderDevice::SetFrameSize(int width, int height) {
    if (_window == nullptr) return;
    if (DrawsIntoOwnMemory()) {
        if (width != _frameWidth || height != _frameHeight)
            Log::Error("SetFrameSize: this window's frame size was fixed when it was opened");
        return;
    }
    bool valid = width > 0 && height > 0;
    _frameWidth = valid ? width : 0;
    _frameHeight = valid ? height : 0;
    // Makes the frame texture right away, so that Width and Height report the new size before the
    // next BeginFrame.
    PrepareWindowTarget(FrameTarget::Device);
}

// Gives the size that callers lay out in, not the size drawn at. While a frame is drawn reduced to
// the window this still returns the full frame width, and ToOutput does the scaling.
int RenderDevice::Width() const {
    if (_surface != nullptr) return _surface->w;
    if (_frameWidth > 0 && _deviceFrame.texture != nullptr) return _frameWidth;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &w, &h);
    return w;
}

int RenderDevice::Height() const {
    if (_surface != nullptr) return _surface->h;
    if (_frameHeight > 0 && _deviceFrame.texture != nullptr) return _frameHeight;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &w, &h);
    return h;
}

// Makes `frame` a target texture of the given size, reusing the one it has when the size is
// unchanged, and directs drawing into it. False means that drawing does not go to the texture.
bool RenderDevice::Prepare(FrameTexture& frame, int width, int height) {
    if (frame.texture == nullptr || width != frame.width || height != frame.height) {
        if (frame.texture != nullptr) SDL_DestroyTexture(frame.texture);
        frame.texture =
            SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        frame.width = frame.texture ? width : 0;
        // A new texture does not hold the shown frame. The new generation makes BeginFrame's key
        // differ from the shown one, even if SDL hands out the old address again.
        ++_targetGeneration;
        frame.height = frame.texture ? height : 0;
        if (frame.texture == nullptr) {
            Log::Warning(std::string("No frame texture, drawing straight to the window: ") + SDL_GetError());
            return false;
        }
        // The frame is copied to the window without blending, so alpha left by the drawing does
        // not darken it.
        SDL_SetTextureBlendMode(frame.texture, SDL_BLENDMODE_NONE);
    }
    return SDL_SetRenderTarget(_renderer.get(), frame.texture) == 0;
}

// Picks the texture a window's frame is drawn into. False leaves _current null and the scale at 1:
// draws then go straight to the window, whose pixels are not kept.
bool RenderDevice::PrepareWindowTarget(FrameTarget target) {
    _scaleX = _scaleY = 1;
    _current = nullptr;
    if (!SDL_RenderTargetSupported(_renderer.get())) return false;
    // While a target is set SDL reports the size of that texture, so the target is taken off
    // before the window's size is asked for.
    SDL_SetRenderTarget(_renderer.get(), nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &w, &h);
    if (_frameWidth > 0) {
        const Rect shown = Letterbox::Fit(static_cast<float>(_frameWidth), static_cast<float>(_frameHeight),
                                          static_cast<float>(w), static_cast<float>(h));
        const int shownW = static_cast<int>(shown.width), shownH = static_cast<int>(shown.height);
        // Drawn at the size it is shown at, it is copied to the window pixel for pixel.
        if (target == FrameTarget::Window && shownW > 0 && shownH > 0 && shownW < _frameWidth &&
            shownH < _frameHeight) {
            if (!Prepare(_windowFrame, shownW, shownH)) return false;
            _current = &_windowFrame;
            // A 1920x1080 frame shown at 960x540 gets 0.5 on both axes. The axes are worked out
            // apart because the shown size was cut to whole pixels, which can make them differ
            // slightly.
            _scaleX = static_cast<float>(shownW) / static_cast<float>(_frameWidth);
            _scaleY = static_cast<float>(shownH) / static_cast<float>(_frameHeight);
            return true;
        }
        w = _frameWidth;
        h = _frameHeight;
    }
    // With no frame size set, `w` and `h` are still the window's, so the texture is remade when
    // the window changes size.
    if (!Prepare(_deviceFrame, w, h)) return false;
    _current = &_deviceFrame;
    return true;
}

FrameTarget RenderDevice::CurrentTarget() const {
    if (DrawsIntoOwnMemory()) return _viewIsWindowSize ? FrameTarget::Window : FrameTarget::Device;
    return _current == &_windowFrame ? FrameTarget::Window : FrameTarget::Device;
}

Rect RenderDevice::ToOutput(const Rect& r) const {
    if (_scaleX == 1 && _scaleY == 1) return r;
    return {r.x * _scaleX, r.y * _scaleY, r.width * _scaleX, r.height * _scaleY};
}

// Does for a memory surface what PrepareWindowTarget does with textures. The surface keeps its
// size; a reduced frame uses only its top left part, _viewWidth by _viewHeight.
void RenderDevice::PrepareOwnMemory(FrameTarget target) {
    _scaleX = _scaleY = 1;
    _viewWidth = _surface->w;
    _viewHeight = _surface->h;
    _viewIsWindowSize = false;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(_window, &w, &h);
    const Rect shown = Letterbox::Fit(static_cast<float>(_frameWidth), static_cast<float>(_frameHeight),
                                      static_cast<float>(w), static_cast<float>(h));
    const int shownW = static_cast<int>(shown.width), shownH = static_cast<int>(shown.height);
    // Only a frame larger than its shown area on both axes is reduced. A smaller one is drawn at
    // its own size and stretched by ShowOwnMemory.
    if (target == FrameTarget::Window && shownW > 0 && shownH > 0 && shownW < _frameWidth && shownH < _frameHeight) {
        _viewWidth = shownW;
        _viewHeight = shownH;
        _viewIsWindowSize = true;
        _scaleX = static_cast<float>(shownW) / static_cast<float>(_frameWidth);
        _scaleY = static_cast<float>(shownH) / static_cast<float>(_frameHeight);
    }
    // Keeps drawing within the part of the surface that is in use; ShowOwnMemory copies just that
    // part.
    const SDL_Rect view{0, 0, _viewWidth, _viewHeight};
    SDL_RenderSetViewport(_renderer.get(), &view);
}

// Copies the surface to the window if it changed or the window asks for it again, then waits until
// the next frame is due. The wait also happens when nothing is copied, so a loop of unchanged
// frames does not run at full speed.
void RenderDevice::ShowOwnMemory(bool changed) {
    // SDL queues draws; the surface is read directly below, so they have to be in it by now.
    SDL_RenderFlush(_renderer.get());
    // The window system keeps what was shown until it says it lost it.
    const bool show = changed || _showAgain.exchange(false);
    SDL_Surface* screen = show ? SDL_GetWindowSurface(_window) : nullptr;
    if (screen != nullptr) {
        const Rect shown = Letterbox::Fit(static_cast<float>(_frameWidth), static_cast<float>(_frameHeight),
                                          static_cast<float>(screen->w), static_cast<float>(screen->h));
        // Blackens the whole window first, which leaves bars wherever the fitted frame does not
        // reach.
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
        SDL_Rect from{0, 0, _viewWidth, _viewHeight};
        SDL_Rect to{static_cast<int>(shown.x), static_cast<int>(shown.y), static_cast<int>(shown.width),
                    static_cast<int>(shown.height)};
        // Equal sizes need no scaling, which is the case for a frame drawn at the window's size.
        if (from.w == to.w && from.h == to.h)
            SDL_BlitSurface(_surface, &from, screen, &to);
        else
            SDL_BlitScaled(_surface, &from, screen, &to);
        SDL_UpdateWindowSurface(_window);
    }
    // Paced to the display, as its vsync would.
    SDL_DisplayMode mode{};
    // 60 stands in when the display does not tell its rate.
    const int rate = SDL_GetWindowDisplayMode(_window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const double now = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    // If the next frame is due in 0.0105 seconds this sleeps 10 milliseconds; the cast drops the
    // rest.
    if (_nextShowSeconds > now) SDL_Delay(static_cast<Uint32>((_nextShowSeconds - now) * 1000));
    // Counting from the due time keeps an even beat. After a late frame the count starts again
    // from `now`, so the frames that follow do not rush to catch up.
    _nextShowSeconds = std::max(now, _nextShowSeconds) + 1.0 / rate;
}

// SDL calls this as events arrive, possibly on another thread, so it only sets flags that the
// frame methods read later. SDL ignores the return value of an event watch.
int RenderDevice::WatchWindowEvents(void* data, SDL_Event* event) {
    auto* device = static_cast<RenderDevice*>(data);
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
        // Target textures may have lost their content, so the next frame cannot be taken as
        // already drawn.
        device->_targetsLost = true;
    } else if (event->type == SDL_WINDOWEVENT && event->window.windowID == SDL_GetWindowID(device->_window)) {
        switch (event->window.event) {
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
                // The window may have lost what it showed. ShowOwnMemory copies the kept frame
                // again even when the new one is the same.
                device->_showAgain = true;
                break;
            default:
                break;
        }
    }
    return 1;
}

// Starts a fresh recording. Apart from preparing the target nothing is drawn here: the clear
// colour is only stored, since Flush may find that neither it nor the frame has to be drawn.
void RenderDevice::BeginFrame(Color clear, FrameTarget target) {
    // Starting again over pixels this frame has drawn: they are not the last frame's any more.
    if (_inFrame && _started) _shownValid = false;
    _inFrame = true;
    _clips.clear();
    _executedClips.clear();
    if (DrawsIntoOwnMemory())
        PrepareOwnMemory(target);
    else if (_window != nullptr)
        PrepareWindowTarget(target);
    // SDL keeps its clip rect from one frame to the next, so it is reset before any new draw.
    SDL_RenderSetClipRect(_renderer.get(), nullptr);
    _commands.clear();
    _vertices.clear();
    _executed = 0;
    _started = false;
    _stats = {};
    _clear = clear;
    const bool ownMemory = _window == nullptr || DrawsIntoOwnMemory();
    const auto [w, h] = OutputSize();
    // Describes where and how this frame is drawn. If any of it differs from the shown frame,
    // equal commands would still give other pixels, so MatchesShownFrame compares the key too.
    _key = {ownMemory ? static_cast<const void*>(_surface) : static_cast<const void*>(_current),
            _targetGeneration, w, h, _scaleX, _scaleY, clear};
}

// The size in pixels of what is being drawn into. It is smaller than Width and Height while a
// frame is reduced to the window.
std::pair<int, int> RenderDevice::OutputSize() const {
    if (_window == nullptr || DrawsIntoOwnMemory()) return {_viewWidth, _viewHeight};
    if (_current != nullptr) return {_current->width, _current->height};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &w, &h);
    return {w, h};
}

// Whether the drawn pixels are still there after the frame is shown. Drawing straight to a window
// gives no such promise, so those frames are never skipped.
bool RenderDevice::KeepsPixels() const {
    return _window == nullptr || DrawsIntoOwnMemory() || _current != nullptr;
}

bool RenderDevice::MatchesShownFrame() const {
    // The cheap tests come first, and the equal sizes they establish let the loops index both
    // lists with one counter.
    if (!_shownValid || _targetsLost || !KeepsPixels() || !(_key == _shownKey) ||
        _commands.size() != _shownCommands.size() || _vertices.size() != _shownVertices.size())
        return false;
    for (std::size_t i = 0; i < _commands.size(); ++i)
        if (!_commands[i].SameAs(_shownCommands[i])) return false;
    // Compared apart from the commands, which refer to their vertices only by first index and
    // count.
    for (std::size_t i = 0; i < _vertices.size(); ++i)
        if (!(_vertices[i].position == _shownVertices[i].position && _vertices[i].uv == _shownVertices[i].uv))
            return false;
    return true;
}

void RenderDevice::SetUnchangedFramesSkipped(bool skipped) {
    _skipUnchanged = skipped;
}

// Inside a frame a command waits for Flush, which lets EndFrame compare the whole frame before
// anything is drawn.
void RenderDevice::Record(const DrawCommand& command) {
    if (!_inFrame) {
        // Outside a frame a draw lands at once, over the last frame's pixels.
        _shownValid = false;
        Execute(command);
        return;
    }
    _commands.push_back(command);
}

// True when the draw replaces every pixel of the output, so that nothing before it can show. A
// wrong true would leave old pixels on screen, so doubtful kinds such as slices and triangles
// count as not covering.
bool RenderDevice::CoversFrame(const DrawCommand& c) const {
    if (c.kind != DrawCommand::Kind::Texture && c.kind != DrawCommand::Kind::FilledRect) return false;
    if (Color32::FromColor(c.color).a != 255) return false;
    const auto [w, h] = OutputSize();
    // SDL truncates a rect's corner and size towards zero, so an edge at or past the frame's
    // covers its last pixel.
    const Rect out = ToOutput(c.destination);
    // For an 800x600 output a rect from 0,0 to 800,600 passes; one that starts at x 1 leaves a
    // column open and does not.
    if (!(out.x <= 0 && out.y <= 0 && out.XMax() >= static_cast<float>(w) && out.YMax() >= static_cast<float>(h)))
        return false;
    if (c.kind == DrawCommand::Kind::FilledRect) return true;
    // Transparent texels or a turned picture could leave pixels open. An angle of 360 or 720 has
    // remainder 0 and still passes.
    if (c.texture == nullptr || !c.texture->IsOpaque() || c.flipX || c.flipY ||
        (std::isfinite(c.angle) && std::fmod(c.angle, 360.0f) != 0))
        return false;
    // Additive and other modes let the pixels below through even where the picture is opaque, so
    // they do not count.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(c.texture->Native(), &blend);
    return blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_NONE;
}

// Runs the commands recorded since the last Flush, and can be called more than once in a frame.
// Only the first call clears or looks for a covering draw; later ones add to pixels already there.
void RenderDevice::Flush() {
    if (!_inFrame) return;
    std::size_t from = _executed;
    if (!_started) {
        _started = true;
        // From here on the pixels are no longer those of the shown frame, even if this frame is
        // never finished.
        _shownValid = false;
        // Whatever an opaque draw over the whole frame hides, the clear included, is not drawn.
        std::size_t cover = _commands.size();
        // Counts open clips. A draw inside a clip is not taken as covering, since the clip may cut
        // it.
        int depth = 0;
        for (std::size_t i = 0; i < _commands.size(); ++i) {
            const DrawCommand& c = _commands[i];
            if (c.kind == DrawCommand::Kind::PushClip)
                ++depth;
            else if (c.kind == DrawCommand::Kind::PopClip)
                --depth;
            else if (depth == 0 && CoversFrame(c))
                cover = i;
        }
        // The last covering draw wins: for a background, a covering picture and a label, running
        // starts at the picture. It lies outside any clip, so the pushes and pops skipped before
        // it are balanced and the clip stack is rightly empty.
        from = cover < _commands.size() ? cover : 0;
        if (cover == _commands.size()) {
            Color32 c = Color32::FromColor(_clear);
            SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer.get(), c.r, c.g, c.b, c.a);
            SDL_RenderClear(_renderer.get());
            _stats.cleared = true;
        }
    }
    for (std::size_t i = from; i < _commands.size(); ++i) Execute(_commands[i]);
    _executed = _commands.size();
}

// Commands hold plain pointers to their textures, so this has to be called while the texture still
// exists. If a waiting command uses it, everything waiting is drawn now; commands already run no
// longer need it.
void RenderDevice::ForgetTexture(std::uint64_t id) {
    if (_closing || !_inFrame) return;
    for (std::size_t i = _executed; i < _commands.size(); ++i) {
        if (_commands[i].textureId == id) {
            Flush();
            return;
        }
    }
}

void RenderDevice::Execute(const DrawCommand& c) {
    switch (c.kind) {
        case DrawCommand::Kind::Texture:
            ExecuteTexture(c);
            break;
        case DrawCommand::Kind::Sliced:
            ExecuteSliced(c);
            break;
        case DrawCommand::Kind::FilledRect:
            ExecuteFilledRect(c);
            break;
        case DrawCommand::Kind::Triangles:
            ExecuteTriangles(c);
            break;
        case DrawCommand::Kind::PushClip:
            // The clip above it on the stack is passed in, so a nested clip is worked out against
            // its parent.
            _executedClips.push_back(
                internal::ClipBox(ToOutput(c.destination), _executedClips.empty() ? nullptr : &_executedClips.back()));
            ApplyClip();
            // Returns past the counter below: clip changes are not counted as executed draws.
            return;
        case DrawCommand::Kind::PopClip:
            if (!_executedClips.empty()) _executedClips.pop_back();
            ApplyClip();
            return;
    }
    ++_stats.executed;
}

// Finishes the recording, draws it unless the shown pixels already match, shows it and keeps it
// for the next comparison. A skipped frame is still presented and still ages the text cache.
void RenderDevice::EndFrame() {
    if (!_clips.empty()) {
        Log::Error("EndFrame with " + std::to_string(_clips.size()) + " clip rect(s) still pushed");
        _clips.clear();
    }
    // Once part of the frame has run, the pixels have been touched and the frame has to be
    // finished, so skipping needs _started to be false.
    const bool skip = _inFrame && _skipUnchanged && !_started && MatchesShownFrame();
    if (!skip) Flush();
    _executedClips.clear();
    SDL_RenderSetClipRect(_renderer.get(), nullptr);
    if (DrawsIntoOwnMemory()) {
        // Called for a skipped frame too, for its wait and for windows that lost their picture.
        ShowOwnMemory(!skip);
    } else if (_window != nullptr && _current != nullptr) {
        // The frame keeps its aspect in a window of any shape: bars fill the rest.
        SDL_SetRenderTarget(_renderer.get(), nullptr);
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(_renderer.get(), &outW, &outH);
        // Without a frame size set, the texture was made at the window's size, and that is what
        // gets fitted.
        const float frameW = static_cast<float>(_frameWidth > 0 ? _frameWidth : _deviceFrame.width);
        const float frameH = static_cast<float>(_frameWidth > 0 ? _frameHeight : _deviceFrame.height);
        const Rect shown = Letterbox::Fit(frameW, frameH, static_cast<float>(outW), static_cast<float>(outH));
        SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(_renderer.get());
        const SDL_Rect destination{static_cast<int>(shown.x), static_cast<int>(shown.y),
                                   static_cast<int>(shown.width), static_cast<int>(shown.height)};
        // Copied even when the frame was skipped: the window was just cleared to black, and the
        // texture still holds the frame.
        SDL_RenderCopy(_renderer.get(), _current->texture, nullptr, &destination);
    }
    if (!DrawsIntoOwnMemory()) SDL_RenderPresent(_renderer.get());
    // Has to come before the swap below, after which _commands holds the previous frame's list.
    for (const DrawCommand& c : _commands) _stats.recorded += c.IsDraw() ? 1 : 0;
    _stats.skipped = skip;
    _lastStats = _stats;
    if (_inFrame && KeepsPixels()) {
        // Swapping keeps the memory of both lists in use from frame to frame. The older recording
        // ends up in _commands and is cleared below.
        std::swap(_shownCommands, _commands);
        std::swap(_shownVertices, _vertices);
        _shownKey = _key;
        _shownValid = true;
        // A frame with lost targets never matches, so it has been drawn again in full by now.
        _targetsLost = false;
    } else {
        _shownValid = false;
    }
    _commands.clear();
    _vertices.clear();
    _executed = 0;
    _started = false;
    _inFrame = false;
    // Draws made between frames are taken at full size.
    _scaleX = _scaleY = 1;
    ++_frameCount;
    _text->EndFrame(_frameCount);
    // The kept copies count only frames that used them, so an idle spell does not drop them.
    if (!skip) _scaled->EndFrame(++_drawnFrames);
}

// The tint has to be set on the texture beforehand. Prefers a kept stretched copy and leaves the
// draw to SDL when CopyScaled declines.
void RenderDevice::CopyTexture(const Texture& texture, const SDL_Rect* source, const SDL_FRect& destination) {
    if (CopyScaled(texture, source, destination, false, false)) return;
    SDL_RenderCopyF(_renderer.get(), texture.Native(), source, &destination);
}

// SDL's software renderer stretches a scaled picture into a fresh surface on every draw, then
// blends that. Where its result does not depend on the clip, the stretched picture is the same each
// frame and is kept: a straight picture inside the clip, or hanging over the frame's edge (SDL then
// stretches it whole before clipping), and a mirrored one (always stretched whole, then mirrored).
// Rects are rounded, and pixels converted, exactly as SDL does.
bool RenderDevice::CopyScaled(const Texture& texture, const SDL_Rect* source, const SDL_FRect& destination,
                              bool flipX, bool flipY) {
    // False from this method means that SDL should do the draw, not that something failed. Only
    // devices with a memory surface have a canvas to write into.
    if (_canvas == nullptr || !_scaledEnabled || !texture._readable) return false;
    const bool mirrored = flipX || flipY;
    SDL_Rect src{0, 0, texture.Width(), texture.Height()};
    // A source reaching past the picture is cut to it; one wholly outside is left to SDL.
    if (source != nullptr && !SDL_IntersectRect(source, &src, &src)) return false;
    const SDL_FRect view{0, 0, static_cast<float>(_viewWidth), static_cast<float>(_viewHeight)};
    if (!mirrored && !SDL_HasIntersectionF(&destination, &view)) return false;
    const SDL_Rect dst{static_cast<int>(destination.x), static_cast<int>(destination.y),
                       static_cast<int>(destination.w), static_cast<int>(destination.h)};
    constexpr int MAX_STRETCH = 65535;  // SDL's own limit
    if (dst.w <= 0 || dst.h <= 0 || dst.w > MAX_STRETCH || dst.h > MAX_STRETCH || src.w > MAX_STRETCH ||
        src.h > MAX_STRETCH)
        return false;

    // The tint and blend mode are read from the texture, where SetTint has just put them, so they
    // need no parameters.
    Uint32 format = 0;
    SDL_QueryTexture(texture.Native(), &format, nullptr, nullptr, nullptr);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(texture.Native(), &r, &g, &b);
    SDL_GetTextureAlphaMod(texture.Native(), &a);
    SDL_GetTextureBlendMode(texture.Native(), &blend);
    if (mirrored) {
        // Other blend modes tint before mirroring; a picture neither stretched nor cut is mirrored
        // in its own format.
        const bool stretched = !(src.x == 0 && src.y == 0 && src.w == dst.w && src.h == dst.h &&
                                 src.w == texture.Width() && src.h == texture.Height());
        const bool argbLike = SDL_BITSPERPIXEL(format) == 32 && SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_8888 &&
                              SDL_ISPIXELFORMAT_ALPHA(format);
        if (blend != SDL_BLENDMODE_BLEND || (!stretched && argbLike)) return false;
    } else if (src.w == dst.w && src.h == dst.h) {
        return false;  // not stretched: SDL blits it directly
    }

    // SDL tells the edge by its whole surface, but clips to the part drawn into.
    const SDL_Rect bounds{0, 0, _canvas->w, _canvas->h};
    SDL_Rect clip{0, 0, _viewWidth, _viewHeight};
    if (!_executedClips.empty()) {
        const Clip& c = _executedClips.back();
        // Clips are kept as corners, while SDL wants a corner and a size.
        const SDL_Rect pushed{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
        const SDL_Rect view = clip;
        if (!SDL_IntersectRect(&pushed, &view, &clip)) return false;
    }
    const bool overEdge = dst.x < 0 || dst.y < 0 || dst.x + dst.w > _canvas->w || dst.y + dst.h > _canvas->h;
    // The part of the stretched picture that is kept, counted from the picture's own corner; it
    // starts as the whole.
    SDL_Rect crop{0, 0, dst.w, dst.h};
    if (overEdge) {
        SDL_Rect inside{};
        if (!SDL_IntersectRect(&dst, &bounds, &inside)) return false;
        // A picture 100 wide at x -30 on a canvas 400 wide is seen from 0 to 70, so crop.x is 30
        // and crop.w is 70.
        crop = {inside.x - dst.x, inside.y - dst.y, inside.w, inside.h};
    } else if (!mirrored) {
        SDL_Rect within{};
        // SDL would stretch only the part inside the clip, rounding its own way.
        if (!SDL_IntersectRect(&dst, &clip, &within) || !SDL_RectEquals(&within, &dst)) return false;
    }

    // Blending an opaque picture untinted writes its pixels as they are: a plain copy, kept in the
    // frame's own format.
    const bool copy = !mirrored && texture._opaque && (r & g & b & a) == 255 &&
                      (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_NONE);
    // The texture counts by its id, which is never reused, and not by its address. Tint and blend
    // mode are left out because they are applied while drawing, so a fading picture keeps using
    // one copy.
    const ScaledSurfaceCache::Key key{texture.Id(), src.x, src.y, src.w, src.h, dst.w, dst.h,
                                      crop.x, crop.y, crop.w, crop.h, flipX, flipY, copy};
    // SDL mirrors in ARGB8888.
    const Uint32 keptFormat = copy ? _canvas->format->format : mirrored ? static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888) : format;
    // The function passed in makes the copy when none is kept under the key. It gives null if the
    // pixels cannot be read or stretched, and the draw then falls to SDL.
    SDL_Surface* scaled = _scaled->Find(key, [&]() -> SDL_Surface* {
        SDL_Surface* made = nullptr;
        texture.ReadPixels(
            [&](SDL_Surface& pixels) { made = MakeScaledCopy(pixels, src, dst, crop, flipX, flipY, keptFormat); });
        return made;
    });
    if (scaled == nullptr) return false;

    // What SDL has queued lands first.
    SDL_RenderFlush(_renderer.get());
    // Where the kept part goes on the canvas: x -30 with crop.x 30 lands at 0.
    SDL_Rect at{dst.x + crop.x, dst.y + crop.y, crop.w, crop.h};
    if (!copy && blend == SDL_BLENDMODE_BLEND && !SDL_MUSTLOCK(_canvas) && SoftwareBlend::Handles(*scaled, *_canvas) &&
        SoftwareBlend::Matches()) {
        // This writes to the canvas without SDL, so the clip is passed along and the tint is given
        // as numbers.
        SoftwareBlend::Blend(*scaled, {0, 0, crop.w, crop.h}, *_canvas, at.x, at.y, clip, r, g, b, a);
        return true;
    }
    SDL_SetClipRect(_canvas, &clip);
    // One copy serves draws with different tints, so tint, alpha and blend mode are set before
    // each blit and not once when it is made.
    SDL_SetSurfaceColorMod(scaled, r, g, b);
    SDL_SetSurfaceAlphaMod(scaled, a);
    SDL_SetSurfaceBlendMode(scaled, copy ? SDL_BLENDMODE_NONE : blend);
    SDL_BlitSurface(scaled, nullptr, _canvas, &at);
    return true;
}

// Turning the copies off also frees those kept so far.
void RenderDevice::SetScaledCopiesEnabled(bool enabled) {
    _scaledEnabled = enabled;
    if (!enabled) _scaled->Clear();
}

std::size_t RenderDevice::ScaledCopyCount() const {
    return _scaled->Count();
}

std::size_t RenderDevice::ScaledCopyBytes() const {
    return _scaled->Bytes();
}

// Checks and records the draw; ExecuteTexture does it. A texture of another device is refused with
// an error, while a rect that cannot be drawn or an empty clip is passed over quietly.
void RenderDevice::DrawTexture(const Texture& texture, const Rect& source, const Rect& destination,
                               float angleDegrees, Vector2 pivot, bool flipX, bool flipY, Color tint) {
    if (!texture.BelongsTo(*this)) {
        Log::Error("DrawTexture: the texture belongs to another render device");
        return;
    }
    if (!internal::IsDrawable(destination) || ClipIsEmpty()) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Texture;
    c.texture = &texture;
    c.textureId = texture.Id();
    // Values that draw alike are recorded alike, so that they compare equal.
    c.source = internal::IsDrawable(source) ? source : Rect{};
    c.destination = destination;
    // An infinite or undefined angle draws the picture unturned, and such a pivot falls back to
    // the middle.
    c.angle = std::isfinite(angleDegrees) ? angleDegrees : 0;
    c.pivot = std::isfinite(pivot.x) && std::isfinite(pivot.y) ? pivot : Vector2{0.5f, 0.5f};
    c.flipX = flipX;
    c.flipY = flipY;
    c.color = tint;
    Record(c);
}

void RenderDevice::ExecuteTexture(const DrawCommand& c) {
    const Texture& texture = *c.texture;
    SDL_Rect src{};
    const SDL_Rect* srcPtr = nullptr;
    // A source that is not drawable stands for the whole picture, which SDL expresses as a null
    // rect.
    if (internal::IsDrawable(c.source)) {
        src = {static_cast<int>(std::lround(c.source.x)), static_cast<int>(std::lround(c.source.y)),
               static_cast<int>(std::lround(c.source.width)), static_cast<int>(std::lround(c.source.height))};
        srcPtr = &src;
    }
    SetTint(texture.Native(), c.color);
    const Rect out = ToOutput(c.destination);
    SDL_FRect dst{out.x, out.y, out.width, out.height};
    // Whole turns count as unturned: 720 leaves remainder 0 and takes the plain path, where kept
    // copies can be used.
    bool turned = std::fmod(c.angle, 360.0f) != 0;
    if (!turned && !c.flipX && !c.flipY) {
        CopyTexture(texture, srcPtr, dst);
        return;
    }
    // The pivot is a fraction of the destination: 0.5 of a width of 200 is 100 pixels from its
    // left edge.
    SDL_FPoint center{c.pivot.x * dst.w, c.pivot.y * dst.h};
    if (!std::isfinite(center.x) || !std::isfinite(center.y)) center = {dst.w / 2, dst.h / 2};
    // Kept copies handle mirroring but not turning.
    if (!turned && CopyScaled(texture, srcPtr, dst, c.flipX, c.flipY)) return;
    int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(_renderer.get(), texture.Native(), srcPtr, &dst, turned ? c.angle : 0.0, &center,
                      static_cast<SDL_RendererFlip>(flip));
}

void RenderDevice::DrawSliced(const Texture& texture, const Rect& source, const SliceBorders& borders,
                              const Rect& destination, Color tint) {
    if (!texture.BelongsTo(*this)) {
        Log::Error("DrawSliced: the texture belongs to another render device");
        return;
    }
    if (!internal::IsDrawable(destination) || ClipIsEmpty()) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sliced;
    c.texture = &texture;
    c.textureId = texture.Id();
    // DrawTexture leaves a missing source empty, but the slices are cut from real edges, so here
    // the whole picture is written out.
    c.source = internal::IsDrawable(source)
                   ? source
                   : Rect{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    c.borders = borders;
    c.destination = destination;
    c.color = tint;
    Record(c);
}

void RenderDevice::ExecuteSliced(const DrawCommand& c) {
    const Texture& texture = *c.texture;
    // Four edges each way, in picture pixels for the source and output pixels for the destination,
    // bound the nine pieces.
    const internal::SliceGrid g = internal::LayOutSlices(c.source, c.borders, ToOutput(c.destination), _scaleX, _scaleY);
    SetTint(texture.Native(), c.color);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{static_cast<int>(std::lround(g.sx[col])), static_cast<int>(std::lround(g.sy[row])), 0,
                         0};
            // Sizes come from rounded edges, so pieces meet in the picture: edges 0, 10.5 and 20
            // become 0, 11 and 20, with widths 11 and 9.
            src.w = static_cast<int>(std::lround(g.sx[col + 1])) - src.x;
            src.h = static_cast<int>(std::lround(g.sy[row + 1])) - src.y;
            SDL_FRect dst = SnapToPixels(g.dx[col], g.dy[row], g.dx[col + 1], g.dy[row + 1]);
            // A border of 0 gives pieces without area, which are passed over.
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            CopyTexture(texture, &src, dst);
        }
    }
}

// A null texture is allowed and gives triangles in the plain colour.
void RenderDevice::DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, Color color) {
    if (texture != nullptr && !texture->BelongsTo(*this)) {
        Log::Error("DrawTriangles: the texture belongs to another render device");
        return;
    }
    if (vertices.empty() || ClipIsEmpty()) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Triangles;
    c.texture = texture;
    c.textureId = texture != nullptr ? texture->Id() : 0;
    c.color = color;
    // An index and not a pointer, because _vertices may move in memory as the frame's later draws
    // are added.
    c.firstVertex = static_cast<std::uint32_t>(_vertices.size());
    c.vertexCount = static_cast<std::uint32_t>(vertices.size());
    // The vertices have to be in place before Record, which runs the command at once outside a
    // frame.
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    Record(c);
    // Such a draw has already run, so its vertices are taken off again.
    if (!_inFrame) _vertices.resize(c.firstVertex);
}

void RenderDevice::ExecuteTriangles(const DrawCommand& c) {
    Color32 color = Color32::FromColor(c.color);
    std::vector<SDL_Vertex> sdl;
    sdl.reserve(c.vertexCount);
    for (std::uint32_t i = 0; i < c.vertexCount; ++i) {
        const Vertex& v = _vertices[c.firstVertex + i];
        // Positions are scaled to the output here; texture coordinates do not depend on its size.
        sdl.push_back(SDL_Vertex{{v.position.x * _scaleX, v.position.y * _scaleY},
                                 {color.r, color.g, color.b, color.a},
                                 {v.uv.x, v.uv.y}});
    }
    // Plain triangles use the renderer's draw blend mode, which other draws change; textured ones
    // use the texture's.
    if (c.texture == nullptr) SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer.get(), c.texture ? c.texture->Native() : nullptr, sdl.data(),
                       static_cast<int>(sdl.size()), nullptr, 0);
}

void RenderDevice::DrawFilledRect(const Rect& rect, Color color) {
    if (!internal::IsDrawable(rect) || ClipIsEmpty()) return;
    // A fully transparent rect would change no pixel, so it is not recorded.
    if (Color32::FromColor(color).a == 0) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::FilledRect;
    command.destination = rect;
    command.color = color;
    Record(command);
}

void RenderDevice::ExecuteFilledRect(const DrawCommand& command) {
    Color32 c = Color32::FromColor(command.color);
    const Rect out = ToOutput(command.destination);
    // Scaled first and rounded after, so that neighbouring rects still meet in a reduced frame.
    SDL_FRect dst = SnapToPixels(out.x, out.y, out.XMax(), out.YMax());
    if (dst.w <= 0 || dst.h <= 0) return;
    // An opaque colour replaces what is below, so it can be written without blending.
    SDL_SetRenderDrawBlendMode(_renderer.get(), c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer.get(), c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(_renderer.get(), &dst);
}

// `position` is the top of the first line and its left, middle or right edge, as `align` says.
// Alignment works line by line, and the draws go through DrawTexture, so clipping and recording
// are the same as for pictures.
void RenderDevice::DrawText(std::string_view text, float fontSize, Vector2 position, Color color,
                            TextAlign align, float maxWidth) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || ClipIsEmpty()) return;
    TextBlock* block = _text->Layout(text, fontSize, maxWidth);
    if (block == nullptr) return;
    // The line textures are made here and not in Layout, so MeasureText does not need them.
    _text->Render(*block);
    for (std::size_t i = 0; i < block->lines.size(); ++i) {
        const TextLine& line = block->lines[i];
        // Empty lines have no texture but keep their height, because `y` comes from the line's
        // index.
        if (line.texture == nullptr) continue;
        float width = static_cast<float>(line.texture->Width());
        float x = align == TextAlign::Left     ? position.x
                  : align == TextAlign::Center ? position.x - width / 2
                                               : position.x - width;
        float y = position.y + static_cast<float>(i) * block->lineHeight;
        // Glyphs on whole pixels stay sharp.
        Rect dst{std::round(x), std::round(y), width, static_cast<float>(line.texture->Height())};
        DrawTexture(*line.texture, dst, color);
    }
}

// Shares its cached layout with DrawText, so measuring and then drawing the same text lays it out
// once. Three lines of 20 pixels measure 60 high, empty lines included; no block gives 0 by 0.
Vector2 RenderDevice::MeasureText(std::string_view text, float fontSize, float maxWidth) {
    TextBlock* block = _text->Layout(text, fontSize, maxWidth);
    if (block == nullptr) return {0, 0};
    return {static_cast<float>(block->width), static_cast<float>(block->lineHeight * block->lines.size())};
}

float RenderDevice::LineHeight(float fontSize) {
    return static_cast<float>(_text->LineHeight(fontSize));
}

std::size_t RenderDevice::CachedTextCount() const {
    return _text->BlockCount();
}

void RenderDevice::PushClipRect(const Rect& input) {
    // The recording's own stack tells which draws an empty clip hides; the draws run with theirs.
    _clips.push_back(internal::ClipBox(ToOutput(input), _clips.empty() ? nullptr : &_clips.back()));
    DrawCommand c;
    c.kind = DrawCommand::Kind::PushClip;
    // Recorded unscaled, because Execute applies ToOutput itself when it pushes the clip.
    c.destination = input;
    Record(c);
}

// An unmatched pop is logged and not recorded, which keeps the recorded pushes and pops balanced
// for Flush's depth count.
void RenderDevice::PopClipRect() {
    if (_clips.empty()) {
        Log::Error("PopClipRect without a matching PushClipRect");
        return;
    }
    _clips.pop_back();
    DrawCommand c;
    c.kind = DrawCommand::Kind::PopClip;
    Record(c);
}

void RenderDevice::ApplyClip() {
    if (_executedClips.empty() || _executedClips.back().IsEmpty()) {
        // An empty clip is not handed to SDL, which would read it as "no clipping"; draws skip it.
        SDL_RenderSetClipRect(_renderer.get(), nullptr);
        return;
    }
    // The top of the stack is enough, since it was worked out against the clips below it when it
    // was pushed.
    const Clip& c = _executedClips.back();
    SDL_Rect r{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
    SDL_RenderSetClipRect(_renderer.get(), &r);
}

// Reads the frame back as RGBA, drawing first what has been recorded if the pixels do not hold it
// yet. Nothing is given, and the reason is logged, when no frame is kept, when it was drawn at the
// window's size or when reading fails.
std::optional<Image> RenderDevice::CaptureFrame() {
    // What has been asked for so far must be in the pixels, unless they still hold exactly that.
    if (_inFrame && !(_skipUnchanged && !_started && MatchesShownFrame())) Flush();
    int w = Width(), h = Height();
    bool switched = false;
    const bool ownMemory = DrawsIntoOwnMemory();
    const FrameTexture* frame = ownMemory           ? nullptr
                                : _current != nullptr ? _current
                                : _deviceFrame.texture ? &_deviceFrame
                                                       : nullptr;
    // A reduced frame has fewer pixels than the device's size, so it is refused and not returned
    // small.
    if (ownMemory ? _viewIsWindowSize : _window != nullptr && frame == &_windowFrame) {
        Log::Error("CaptureFrame: this frame was drawn at the window's size; draw it at the device's size to capture it");
        return std::nullopt;
    }
    if (ownMemory && _frameCount == 0 && !_inFrame) {
        Log::Error("CaptureFrame: nothing has been drawn yet");
        return std::nullopt;
    }
    if (_window != nullptr && frame != nullptr) {
        w = frame->width;
        h = frame->height;
        // Between frames EndFrame has left the window as the target, so the frame's texture is set
        // for reading and `switched` has the window put back afterwards.
        if (!_inFrame) {
            SDL_SetRenderTarget(_renderer.get(), frame->texture);
            switched = true;
        }
    } else if (_window != nullptr && !_inFrame && !ownMemory) {
        // Without a frame texture the shown frame is gone once presented.
        Log::Error(_frameCount == 0
                       ? "CaptureFrame: nothing has been drawn yet"
                       : "CaptureFrame: this window can only be captured while a frame is drawn");
        return std::nullopt;
    }
    if (w <= 0 || h <= 0) {
        Log::Error("CaptureFrame: nothing has been drawn yet");
        return std::nullopt;
    }
    Image image(w, h);
    // w * 4 is the length of a row in bytes, matching the four bytes a pixel of RGBA32.
    int result =
        SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.Pixels().data(), w * 4);
    // Comes before the result is checked, so the target is restored after a failed read as well.
    if (switched) SDL_SetRenderTarget(_renderer.get(), nullptr);
    if (result != 0) {
        Log::Error(std::string("CaptureFrame: cannot read the frame: ") + SDL_GetError());
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
