#pragma once
// SDL2_ttf, opened when the first text is laid out instead of being linked: a start that draws no
// text yet never loads it and what it brings (FreeType, HarfBuzz, GLib, Graphite, Brotli, PCRE).
// Its header is used for types only; every function the engine calls comes from this table.
// Render thread.
#include <SDL_ttf.h>

#include <string>

#include "engine/platform/SharedLibrary.h"

namespace engine::internal {

// Each entry: our member name, the library's symbol.
#define PAVLETTE_FONT_FUNCTIONS(X)                  \
    X(init, TTF_Init)                               \
    X(quit, TTF_Quit)                               \
    X(openFontRw, TTF_OpenFontRW)                   \
    X(closeFont, TTF_CloseFont)                     \
    X(fontLineSkip, TTF_FontLineSkip)               \
    X(sizeUtf8, TTF_SizeUTF8)                       \
    X(renderUtf8Blended, TTF_RenderUTF8_Blended)

class FontLibrary {
public:
    static constexpr const char* LIBRARY_FILE = "libSDL2_ttf-2.0.so.0";

    // The process's SDL2_ttf, loaded on the first call; when it cannot be, Error() says why and
    // every later call gives the same answer.
    static const FontLibrary& Process();

    explicit FontLibrary(const std::string& file);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool Loaded() const { return _error.empty(); }
    const std::string& Error() const { return _error; }

#define PAVLETTE_FONT_MEMBER(member, symbol) decltype(&::symbol) member = nullptr;
    PAVLETTE_FONT_FUNCTIONS(PAVLETTE_FONT_MEMBER)
#undef PAVLETTE_FONT_MEMBER

private:
    SharedLibrary _library;
    std::string _error;
};

}  // namespace engine::internal
