#include "engine/resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;
namespace {

fs::path& AssetsDirRef() {
    static fs::path dir = [] {
        if (const char* env = std::getenv("PAVLETTE_ASSETS_DIR")) return fs::path(env);
        return fs::path(PAVLETTE_ASSETS_DIR);
    }();
    return dir;
}

std::optional<fs::path>& RootOverride() {
    static std::optional<fs::path> root;
    return root;
}

bool IsSafeRelative(std::string_view path) {
    fs::path p(path);
    if (p.is_absolute() || p.has_root_name()) return false;
    return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

}  // namespace

void Resources::SetRoot(const fs::path& root) { RootOverride() = root; }

fs::path Resources::Root() { return RootOverride() ? *RootOverride() : AssetsDirRef() / "Resources"; }

fs::path Resources::AssetsDir() { return AssetsDirRef(); }

void Resources::SetAssetsDir(const fs::path& dir) { AssetsDirRef() = dir; }

std::optional<fs::path> Resources::Find(std::string_view path) {
    if (path.empty() || !IsSafeRelative(path)) return std::nullopt;
    fs::path full = Root() / fs::path(path);
    std::error_code ec;
    if (fs::is_regular_file(full, ec)) return full;
    fs::path folder = full.parent_path();
    std::string name = full.filename().string();
    if (!fs::is_directory(folder, ec)) return std::nullopt;
    std::vector<fs::path> matches;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file()) continue;
        const fs::path& p = entry.path();
        if (p.has_extension() && p.stem().string() == name) matches.push_back(p);
    }
    if (matches.empty()) return std::nullopt;
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto file = Find(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Find(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> Resources::ListAll(std::string_view folder, const std::vector<std::string>& extensions) {
    std::vector<std::string> out;
    if (!folder.empty() && !IsSafeRelative(folder)) return out;
    fs::path dir = Root() / fs::path(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        if (!ext.empty()) ext.erase(0, 1);
        if (!extensions.empty() && std::find(extensions.begin(), extensions.end(), ext) == extensions.end())
            continue;
        fs::path rel = fs::path(folder) / entry.path().stem();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
