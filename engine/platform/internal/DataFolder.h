#pragma once
// The folder for preferences and caches that Platform::PersistentDataPath names.
#include <filesystem>

#include "engine/platform/ProductInfo.h"

namespace engine::internal {

class DataFolder {
public:
    // The folder given, else PAVLETTE_DATA_DIR, else $XDG_DATA_HOME (or ~/.local/share) +
    // "/<company>/<product>", chosen on the first call; created when missing.
    std::filesystem::path Get(const ProductInfo& product);
    void Set(const std::filesystem::path& path) { _path = path; }

private:
    std::filesystem::path _path;
};

}  // namespace engine::internal
