/*
 * Lays out UTF-8 text into lines and draws those lines into textures. Layout looks a text up by
 * pixel size, wrap width and content, and on a miss takes a font from FontFor and breaks the
 * paragraphs with WrapParagraph. Render makes the textures later, so text that is only measured
 * costs no upload. Layout stamps a block with the frame number EndFrame last set, and both
 * EndFrame and EvictLeastRecent drop blocks by that stamp. The open fonts read from _fontData,
 * which must stay unchanged while they live.
 */
#include "engine/render/TextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/log/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

constexpr const char* SYSTEM_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Wider or taller lines are not drawn: their pictures would not fit a texture.
constexpr int MAX_LINE_PIXELS = 16384;

// Bytes in the UTF-8 sequence at `at`; a broken sequence counts as one byte, so malformed text
// still advances and is shown as replacement characters.
std::size_t SequenceLength(std::string_view s, std::size_t at) {
    // `at` must be below s.size(). Without the cast, a signed char would make bytes from 0x80 up
    // negative, and they would pass as ASCII.
    unsigned char lead = static_cast<unsigned char>(s[at]);
    // The lead byte's top bits give the length: 0xC3 >> 5 is 0x6, so 2; 0xE2 >> 4 is 0xE, so 3; a
    // stray 0x80 matches none and counts as 1.
    std::size_t n = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 1;
    if (at + n > s.size()) return 1;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[at + i]) & 0xC0) != 0x80) return 1;
    return n;
}

// 0 means unusable. 0.5 rounds to 1 and is accepted, 0.4 gives 0, and 600 is held to 512.
int PixelSize(float fontSize) {
    if (!std::isfinite(fontSize) || fontSize < TextRenderer::MIN_PIXELS - 0.5f) return 0;
    return std::min(static_cast<int>(std::lround(fontSize)), TextRenderer::MAX_PIXELS);
}

}  // namespace

TextRenderer::TextRenderer(RenderDevice& device) : _device(device) {
    // TTF_Init and TTF_Quit are counted, so every device can hold its own reference.
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady) Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
}

// Textures go while the device's renderer still lives, and fonts are closed before TTF_Quit ends
// the library.
TextRenderer::~TextRenderer() {
    _blocks.clear();
    for (auto& [pixels, font] : _fonts) TTF_CloseFont(font);
    _fonts.clear();
    if (_ttfReady) TTF_Quit();
}

std::filesystem::path TextRenderer::FindFontFile() {
    std::error_code ec;
    if (std::filesystem::is_regular_file(SYSTEM_FONT, ec)) return SYSTEM_FONT;
    auto packaged = Resources::AssetsDir() / "Fonts" / "DejaVuSans.ttf";
    if (std::filesystem::is_regular_file(packaged, ec)) return packaged;
    return {};
}

TTF_Font* TextRenderer::FontFor(int pixels) {
    if (!_ttfReady) return nullptr;
    if (auto it = _fonts.find(pixels); it != _fonts.end()) return it->second;
    // While no file can be read the buffer stays empty, so later calls look again, but the error
    // is logged once.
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
    SDL_RWops* rw = SDL_RWFromConstMem(_fontData.data(), static_cast<int>(_fontData.size()));
    // The 1 hands `rw` to SDL_ttf, which closes it with the font, or at once when opening fails.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
    if (font == nullptr) {
        if (!_fontMissingLogged) Log::Error(std::string("Cannot open the font: ") + TTF_GetError());
        _fontMissingLogged = true;
        return nullptr;
    }
    _fonts.emplace(pixels, font);
    return font;
}

int TextRenderer::Measure(TTF_Font* font, const std::string& text) const {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Fills lines greedily and gives at least one, even for an empty paragraph. At 10 pixels a
// character and a width of 50, "ab cd ef" becomes "ab cd" and "ef": the space at a break is
// dropped.
void TextRenderer::WrapParagraph(TTF_Font* font, std::string_view paragraph, int maxWidth,
                                 std::vector<TextLine>& out) const {
    auto push = [&](std::string text) {
        int width = Measure(font, text);
        TextLine line;
        line.text = std::move(text);
        line.width = width;
        out.push_back(std::move(line));
    };
    if (maxWidth <= 0) {
        push(std::string(paragraph));
        return;
    }
    std::string line;
    // Tells a line holding only an empty word from no line at all, so leading spaces survive.
    bool lineStarted = false;
    std::size_t start = 0;
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) end = paragraph.size();
        std::string word(paragraph.substr(start, end - start));
        start = end + 1;

        std::string candidate = lineStarted ? line + " " + word : word;
        if (Measure(font, candidate) <= maxWidth) {
            line = std::move(candidate);
            lineStarted = true;
            continue;
        }
        if (lineStarted) push(std::move(line));
        line.clear();
        lineStarted = true;
        if (Measure(font, word) <= maxWidth) {
            line = std::move(word);
            continue;
        }
        // A word wider than the line: as many characters per line as fit, at least one.
        for (std::size_t i = 0; i < word.size();) {
            std::size_t n = SequenceLength(word, i);
            std::string longer = line + word.substr(i, n);
            // With 10-pixel characters and a width of 25, "abcde" gives "ab" and "cd"; "e" stays
            // in `line` for the next word to join.
            if (!line.empty() && Measure(font, longer) > maxWidth) {
                push(std::move(line));
                line = word.substr(i, n);
            } else {
                line = std::move(longer);
            }
            i += n;
        }
    }
    push(std::move(line));
}

// The returned block belongs to the cache and is valid until a later Layout evicts it or EndFrame
// drops it. A width of 0.4 wraps at 1, because 0 stands for no wrapping.
TextBlock* TextRenderer::Layout(std::string_view text, float fontSize, float maxWidth) {
    int pixels = PixelSize(fontSize);
    if (text.empty() || pixels == 0) return nullptr;
    // Converting a float beyond int range is undefined; no line is anywhere near this wide.
    int wrapWidth = std::isfinite(maxWidth) && maxWidth > 0
                        ? std::max(1, static_cast<int>(std::min(maxWidth, static_cast<float>(MAX_WRAP_WIDTH))))
                        : 0;
    // Both numbers end in '/', so a text with slashes or digits cannot run into them.
    std::string key = std::to_string(pixels) + '/' + std::to_string(wrapWidth) + '/';
    key.append(text);
    if (auto it = _blocks.find(key); it != _blocks.end()) {
        it->second.lastUsedFrame = _frame;
        return &it->second;
    }
    TTF_Font* font = FontFor(pixels);
    if (font == nullptr) return nullptr;

    TextBlock block;
    block.lineHeight = TTF_FontLineSkip(font);
    block.fontPixels = pixels;
    block.lastUsedFrame = _frame;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        WrapParagraph(font, paragraph, wrapWidth, block.lines);
        start = end + 1;
    }
    for (const auto& line : block.lines) block.width = std::max(block.width, line.width);

    // Evicting before the insert keeps the count within MAX_BLOCKS and spares the new block.
    if (_blocks.size() >= MAX_BLOCKS) EvictLeastRecent();
    auto [it, inserted] = _blocks.emplace(std::move(key), std::move(block));
    return &it->second;
}

void TextRenderer::Render(TextBlock& block) {
    for (auto& line : block.lines) {
        if (line.rendered) continue;
        // Set before anything can fail, so a line that cannot be drawn is tried and logged once,
        // not on each draw.
        line.rendered = true;
        if (line.width <= 0) continue;
        if (line.width > MAX_LINE_PIXELS || block.lineHeight > MAX_LINE_PIXELS) {
            Log::Error("Text line too large to draw (" + std::to_string(line.width) + " pixels wide)");
            continue;
        }
        TTF_Font* font = FontFor(block.fontPixels);
        if (font == nullptr) continue;
        // Drawn in white, so that one texture serves any colour through the tint DrawText passes
        // on.
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface == nullptr) {
            Log::Error(std::string("Cannot draw text: ") + TTF_GetError());
            continue;
        }
        line.texture = Texture::FromSurface(_device, surface);
        SDL_FreeSurface(surface);
    }
}

int TextRenderer::LineHeight(float fontSize) {
    int pixels = PixelSize(fontSize);
    TTF_Font* font = pixels > 0 ? FontFor(pixels) : nullptr;
    return font ? TTF_FontLineSkip(font) : 0;
}

void TextRenderer::EndFrame(std::uint64_t frame) {
    _frame = frame;
    // A block last used at frame 10 stays through frame 130 and goes at 131. Adding to the stamp,
    // rather than subtracting from `frame`, avoids unsigned wrap-around in the first 120 frames.
    std::erase_if(_blocks,
                  [&](const auto& entry) { return entry.second.lastUsedFrame + KEEP_FRAMES < frame; });
}

void TextRenderer::EvictLeastRecent() {
    auto oldest = _blocks.begin();
    for (auto it = _blocks.begin(); it != _blocks.end(); ++it)
        if (it->second.lastUsedFrame < oldest->second.lastUsedFrame) oldest = it;
    if (oldest != _blocks.end()) _blocks.erase(oldest);
}

}  // namespace engine
