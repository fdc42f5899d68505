#include "engine/render/internal/FontLibrary.h"

namespace engine::internal {

FontLibrary::FontLibrary(const std::string& file) : _library(file) {
#define PAVLETTE_FONT_BIND(member, symbol) _library.Bind(member, #symbol);
    PAVLETTE_FONT_FUNCTIONS(PAVLETTE_FONT_BIND)
#undef PAVLETTE_FONT_BIND
    _error = _library.Error();
}

const FontLibrary& FontLibrary::Process() {
    // Never unloaded: fonts may be open until the process ends.
    static const FontLibrary* library = new FontLibrary(LIBRARY_FILE);
    return *library;
}

}  // namespace engine::internal
