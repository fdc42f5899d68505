/*
 * Lays text out in wrapped lines and turns the lines into textures when they are to be drawn.
 * Layout finds or builds a block for a pixel size, wrap width and text; Render then fills in the
 * textures of its lines, and EndFrame drops blocks that have gone unused. The font library starts
 * and the font file is read on first need, and the fonts of all sizes are opened from the same
 * bytes in memory. Failures give null, zero or a line without a texture, so the caller carries on
 * without text.
 */
#include "engine/render/TextRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/log/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextWrap.h"
#include "engine/render/internal/FontLibrary.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

constexpr const char* SYSTEM_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Wider or taller lines are not drawn: their pictures would not fit a texture.
constexpr int MAX_LINE_PIXELS = 16384;

// Rounds to the nearest whole size; 0 means that no text is drawn, as for NaN and infinity. The
// half pixel of slack admits sizes that rounding brings up to MIN_PIXELS.
int PixelSize(float fontSize) {
    if (!std::isfinite(fontSize) || fontSize < TextRenderer::MIN_PIXELS - 0.5f) return 0;
    return std::min(static_cast<int>(std::lround(fontSize)), TextRenderer::MAX_PIXELS);
}

}  // namespace

TextRenderer::TextRenderer(RenderDevice& device) : _device(device) {}

bool TextRenderer::StartFonts() {
    // The library is tried once per renderer: after a failure, later calls return false without
    // logging again.
    if (_ttfTried) return _ttfReady;
    _ttfTried = true;
    const auto& ttf = internal::FontLibrary::Process();
    if (!ttf.Loaded()) {
        Log::Error("Cannot start the font library: " + ttf.Error() + "; text is not drawn");
        return false;
    }
    // TTF_Init and TTF_Quit are counted, so every device can hold its own reference.
    _ttfReady = ttf.init() == 0;
    if (!_ttfReady) Log::Error(std::string("Cannot start the font library: ") + SDL_GetError());
    return _ttfReady;
}

TextRenderer::~TextRenderer() {
    _blocks.clear();
    if (_ttfReady) {
        const auto& ttf = internal::FontLibrary::Process();
        // Fonts have to be closed while the library is still running, so quit comes after them.
        for (auto& [pixels, font] : _fonts) ttf.closeFont(font);
        ttf.quit();
    }
    _fonts.clear();
}

std::filesystem::path TextRenderer::FindFontFile() {
    std::error_code ec;
    if (std::filesystem::is_regular_file(SYSTEM_FONT, ec)) return SYSTEM_FONT;
    auto packaged = Resources::AssetsDir() / "Fonts" / "DejaVuSans.ttf";
    if (std::filesystem::is_regular_file(packaged, ec)) return packaged;
    return {};
}

TTF_Font* TextRenderer::FontFor(int pixels) {
    if (!StartFonts()) return nullptr;
    if (auto it = _fonts.find(pixels); it != _fonts.end()) return it->second;
    if (_fontData.empty()) {
        auto path = FindFontFile();
        if (!path.empty()) {
            std::ifstream in(path, std::ios::binary);
            _fontData.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        if (_fontData.empty()) {
            if (!_fontMissingLogged) Log::Error("No font file found (DejaVuSans.ttf): text is not drawn");
            _fontMissingLogged = true;
            return nullptr;
        }
    }
    // The stream reads _fontData in place and an open font keeps reading from it, so those bytes
    // must not change while a font in _fonts is open. The 1 hands the stream over to the font
    // library, which closes it.
    SDL_RWops* rw = SDL_RWFromConstMem(_fontData.data(), static_cast<int>(_fontData.size()));
    TTF_Font* font = rw ? internal::FontLibrary::Process().openFontRw(rw, 1, pixels) : nullptr;
    if (font == nullptr) {
        if (!_fontMissingLogged) Log::Error(std::string("Cannot open the font: ") + SDL_GetError());
        // One flag serves both failures, so only the first is logged, though each call tries
        // again.
        _fontMissingLogged = true;
        return nullptr;
    }
    _fonts.emplace(pixels, font);
    return font;
}

int TextRenderer::Measure(TTF_Font* font, const std::string& text) const {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    // A line that cannot be measured counts as zero wide, and Render skips such lines.
    if (internal::FontLibrary::Process().sizeUtf8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// The pointer returned is good only until its block is evicted, by a later Layout that needs room
// or by EndFrame.
TextBlock* TextRenderer::Layout(std::string_view text, float fontSize, float maxWidth) {
    int pixels = PixelSize(fontSize);
    if (text.empty() || pixels == 0) return nullptr;
    // Converting a float beyond int range is undefined; no line is anywhere near this wide.
    int wrapWidth = std::isfinite(maxWidth) && maxWidth > 0
                        ? std::max(1, static_cast<int>(std::min(maxWidth, static_cast<float>(MAX_WRAP_WIDTH))))
                        : 0;
    // Both numbers end at a slash, so slashes in the text cannot make two keys alike: size 16,
    // width 200 and "a/b" give "16/200/a/b". Widths are cut to whole pixels first, so 200.2 and
    // 200.7 share a block.
    std::string key = std::to_string(pixels) + '/' + std::to_string(wrapWidth) + '/';
    key.append(text);
    if (auto it = _blocks.find(key); it != _blocks.end()) {
        it->second.lastUsedFrame = _frame;
        return &it->second;
    }
    TTF_Font* font = FontFor(pixels);
    if (font == nullptr) return nullptr;

    TextBlock block;
    block.lineHeight = internal::FontLibrary::Process().fontLineSkip(font);
    block.fontPixels = pixels;
    block.lastUsedFrame = _frame;
    auto measure = [&](const std::string& line) { return Measure(font, line); };
    for (std::string& wrapped : WrapText(text, wrapWidth, measure)) {
        TextLine line;
        line.width = Measure(font, wrapped);
        line.text = std::move(wrapped);
        block.lines.push_back(std::move(line));
    }
    for (const auto& line : block.lines) block.width = std::max(block.width, line.width);

    // Room is made before the insertion, so the new block cannot be the one evicted.
    if (_blocks.size() >= MAX_BLOCKS) EvictLeastRecent();
    auto [it, inserted] = _blocks.emplace(std::move(key), std::move(block));
    return &it->second;
}

void TextRenderer::Render(TextBlock& block) {
    for (auto& line : block.lines) {
        if (line.rendered) continue;
        // Set before the work, so a line that is empty, too large or fails is not tried and logged
        // again at each Render.
        line.rendered = true;
        if (line.width <= 0) continue;
        if (line.width > MAX_LINE_PIXELS || block.lineHeight > MAX_LINE_PIXELS) {
            Log::Error("Text line too large to draw (" + std::to_string(line.width) + " pixels wide)");
            continue;
        }
        TTF_Font* font = FontFor(block.fontPixels);
        if (font == nullptr) continue;
        // The block's key holds no colour, so the picture is white: white multiplied by a tint
        // gives the tint itself.
        SDL_Surface* surface = internal::FontLibrary::Process().renderUtf8Blended(font, line.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface == nullptr) {
            Log::Error(std::string("Cannot draw text: ") + SDL_GetError());
            continue;
        }
        line.texture = Texture::FromSurface(_device, surface);
        SDL_FreeSurface(surface);
    }
}

int TextRenderer::LineHeight(float fontSize) {
    int pixels = PixelSize(fontSize);
    TTF_Font* font = pixels > 0 ? FontFor(pixels) : nullptr;
    return font ? internal::FontLibrary::Process().fontLineSkip(font) : 0;
}

void TextRenderer::EndFrame(std::uint64_t frame) {
    // Layout stamps blocks with this number until the next call. If KEEP_FRAMES were 5, a block
    // last used in frame 10 would survive frame 15 and go at 16.
    _frame = frame;
    std::erase_if(_blocks,
                  [&](const auto& entry) { return entry.second.lastUsedFrame + KEEP_FRAMES < frame; });
}

void TextRenderer::EvictLeastRecent() {
    // A scan of all blocks, run only when the cache is full; among equally old ones the first met
    // goes.
    auto oldest = _blocks.begin();
    for (auto it = _blocks.begin(); it != _blocks.end(); ++it)
        if (it->second.lastUsedFrame < oldest->second.lastUsedFrame) oldest = it;
    if (oldest != _blocks.end()) _blocks.erase(oldest);
}

}  // namespace engine
