// File names for saved pictures, made from outside text: one safe path component, always.
#include <cstdlib>

#include "FuzzInput.h"
#include "engine/screenshot/GalleryExporter.h"
#include "shell/external/PageCallReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string name = engine::GalleryExporter::SanitizeName(fuzz::Text(data, size), "Screenshot");
    if (name.empty() || name.size() > engine::GalleryExporter::MAX_NAME_BYTES) std::abort();
    if (name == "." || name == ".." || name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
        std::abort();
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) std::abort();
    if (!shell::PageCallReader::IsValidUtf8(name) && shell::PageCallReader::IsValidUtf8(fuzz::Text(data, size)))
        std::abort();  // a cut inside a character
    return 0;
}
