#pragma once
// Text layout and glyph-string textures for one render device, used by RenderDevice only.
// Fonts are opened once per pixel size; laid-out texts are cached and dropped when unused.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class RenderDevice;

struct TextLine {
    std::string text;
    int width = 0;  // pixels
    // Made on first draw; null for an empty line.
    std::unique_ptr<Texture> texture;
    bool rendered = false;
};

struct TextBlock {
    std::vector<TextLine> lines;
    int width = 0;       // pixels, the widest line
    int lineHeight = 0;  // pixels between line tops
    int fontPixels = 0;  // the font size it was laid out with
    std::uint64_t lastUsedFrame = 0;
};

class TextRenderer {
public:
    // Unused texts live this many frames.
    static constexpr std::uint64_t KEEP_FRAMES = 120;
    // More texts than this and the least recently used go, frames or not.
    static constexpr std::size_t MAX_BLOCKS = 1024;
    static constexpr int MIN_PIXELS = 1;
    static constexpr int MAX_PIXELS = 512;
    // Wider wrap widths are taken as this one.
    static constexpr int MAX_WRAP_WIDTH = 1 << 20;

    explicit TextRenderer(RenderDevice& device);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Null for empty text, an unusable size or when no font could be loaded.
    TextBlock* Layout(std::string_view text, float fontSize, float maxWidth);
    // Makes the line textures of a block on first need.
    void Render(TextBlock& block);
    // Pixels between line tops; 0 when no font.
    int LineHeight(float fontSize);
    void EndFrame(std::uint64_t frame);
    std::size_t BlockCount() const { return _blocks.size(); }

    // The system's DejaVu Sans, else the copy in the assets; empty when neither exists.
    static std::filesystem::path FindFontFile();

private:
    TTF_Font* FontFor(int pixels);
    int Measure(TTF_Font* font, const std::string& text) const;
    void EvictLeastRecent();

    RenderDevice& _device;
    // Opens the font library on the first text; false (logged once) when it cannot.
    bool StartFonts();
    bool _ttfTried = false;
    bool _ttfReady = false;
    bool _fontMissingLogged = false;
    // The font file, read once; the fonts read their glyphs from it.
    std::vector<std::uint8_t> _fontData;
    std::map<int, TTF_Font*> _fonts;
    std::unordered_map<std::string, TextBlock> _blocks;
    std::uint64_t _frame = 0;
};

}  // namespace engine
