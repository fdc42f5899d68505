#pragma once
// SDL2_image, opened at the first picture decoded or written instead of being linked: a start
// that shows no picture yet never loads it and what it brings (TIFF, WebP, JBIG, JPEG, LERC).
// Its header is used for types only; every function the engine calls comes from this table.
// Any thread: the table is made once, under the language's guard for statics.
#include <SDL_image.h>

#include <string>

#include "engine/platform/SharedLibrary.h"

namespace engine::internal {

// Each entry: our member name, the library's symbol.
#define PAVLETTE_PICTURE_FUNCTIONS(X) \
    X(init, IMG_Init)                 \
    X(loadPngRw, IMG_LoadPNG_RW)      \
    X(loadJpgRw, IMG_LoadJPG_RW)      \
    X(savePng, IMG_SavePNG)           \
    X(saveJpg, IMG_SaveJPG)

class PictureLibrary {
public:
    static constexpr const char* LIBRARY_FILE = "libSDL2_image-2.0.so.0";

    // The process's SDL2_image, loaded on the first call; when it cannot be, Error() says why and
    // every later call gives the same answer.
    static const PictureLibrary& Process();

    explicit PictureLibrary(const std::string& file);
    PictureLibrary(const PictureLibrary&) = delete;
    PictureLibrary& operator=(const PictureLibrary&) = delete;

    bool Loaded() const { return _error.empty(); }
    const std::string& Error() const { return _error; }

#define PAVLETTE_PICTURE_MEMBER(member, symbol) decltype(&::symbol) member = nullptr;
    PAVLETTE_PICTURE_FUNCTIONS(PAVLETTE_PICTURE_MEMBER)
#undef PAVLETTE_PICTURE_MEMBER

private:
    SharedLibrary _library;
    std::string _error;
};

}  // namespace engine::internal
