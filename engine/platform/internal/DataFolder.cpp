/*
 * Settles the data folder on the first call and keeps it, so later changes to the environment or
 * product have no effect.
 */
#include "engine/platform/internal/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace engine::internal {

std::filesystem::path DataFolder::Get(const ProductInfo& product) {
    if (_path.empty()) {
        if (const char* env = std::getenv("PAVLETTE_DATA_DIR"); env && *env) {
            _path = env;
        } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            _path = std::filesystem::path(xdg) / product.companyName / product.productName;
        } else {
            const char* home = std::getenv("HOME");
            _path = std::filesystem::path(home ? home : ".") / ".local" / "share" / product.companyName /
                    product.productName;
        }
    }
    // Done on every call, so a folder deleted meanwhile comes back; on failure the path is still
    // returned.
    std::error_code ec;
    std::filesystem::create_directories(_path, ec);
    return _path;
}

}  // namespace engine::internal
