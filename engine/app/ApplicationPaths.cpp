// The numbered file names of captures, the same for the desktop and the web builds.
#include <cstdio>
#include <filesystem>

#include "engine/app/Application.h"

namespace engine {

std::string Application::NumberedPath(const std::string& path, int index) {
    std::filesystem::path p(path);
    char number[16];
    std::snprintf(number, sizeof number, "_%04d", index);
    std::string ext = p.has_extension() ? p.extension().string() : std::string(".png");
    return (p.parent_path() / (p.stem().string() + number + ext)).string();
}

}  // namespace engine
