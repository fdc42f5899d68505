#include "engine/render/internal/PictureLibrary.h"

namespace engine::internal {

PictureLibrary::PictureLibrary(const std::string& file) : _library(file) {
#define PAVLETTE_PICTURE_BIND(member, symbol) _library.Bind(member, #symbol);
    PAVLETTE_PICTURE_FUNCTIONS(PAVLETTE_PICTURE_BIND)
#undef PAVLETTE_PICTURE_BIND
    _error = _library.Error();
}

const PictureLibrary& PictureLibrary::Process() {
    // Never unloaded: decoded surfaces may be freed until the process ends.
    static const PictureLibrary* library = new PictureLibrary(LIBRARY_FILE);
    return *library;
}

}  // namespace engine::internal
