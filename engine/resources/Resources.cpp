#include "engine/resources/Resources.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <unordered_map>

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

// What a folder held when it was last listed: for each name, its first file by path. A scene names
// hundreds of resources in a few folders, and listing a folder for every one of them was a good
// part of loading it.
struct FolderListing {
    fs::file_time_type modified;
    std::map<std::string, fs::path, std::less<>> firstByName;
};

struct FolderListings {
    std::mutex mutex;
    std::unordered_map<std::string, FolderListing> folders;
};

FolderListings& Listings() {
    static FolderListings listings;
    return listings;
}

// A folder's time changes when a file is added, removed or renamed in it, but only as finely as
// the file system's clock ticks: a listing is kept only once the folder has been still for longer.
constexpr std::chrono::seconds SETTLED{2};

FolderListing ListFolder(const fs::path& folder, fs::file_time_type modified) {
    FolderListing listing{modified, {}};
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file()) continue;
        const fs::path& p = entry.path();
        if (!p.has_extension()) continue;
        auto [it, added] = listing.firstByName.try_emplace(p.stem().string(), p);
        if (!added && p < it->second) it->second = p;
    }
    return listing;
}

// The first file in `folder` named `name` with some extension, by path order.
std::optional<fs::path> FindByStem(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    const fs::file_time_type modified = fs::last_write_time(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) return std::nullopt;
    auto lookUp = [&](const FolderListing& listing) -> std::optional<fs::path> {
        auto it = listing.firstByName.find(name);
        if (it == listing.firstByName.end()) return std::nullopt;
        return it->second;
    };
    const std::string key = folder.string();
    FolderListings& listings = Listings();
    {
        std::lock_guard lock(listings.mutex);
        auto it = listings.folders.find(key);
        if (it != listings.folders.end() && it->second.modified == modified) return lookUp(it->second);
    }
    FolderListing listing = ListFolder(folder, modified);
    std::optional<fs::path> found = lookUp(listing);
    if (fs::file_time_type::clock::now() - modified > SETTLED) {
        std::lock_guard lock(listings.mutex);
        listings.folders.insert_or_assign(key, std::move(listing));
    }
    return found;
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
    return FindByStem(full.parent_path(), full.filename().string());
}

namespace {

// The whole file in one read of the size it has, then whatever it grew by: no byte-by-byte copy,
// no buffer grown and copied again (a clip is most of a megabyte, read at start).
template <class Buffer>
bool ReadWhole(const fs::path& path, Buffer& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    out.resize(ec ? 0 : static_cast<std::size_t>(size));
    std::size_t got = out.empty() ? 0 : std::fread(out.data(), 1, out.size(), f);
    bool ok = got == out.size();
    if (ok) {
        char more[4096];
        std::size_t n = 0;
        while ((n = std::fread(more, 1, sizeof more, f)) > 0) out.insert(out.end(), more, more + n);
    } else {
        out.resize(got);
    }
    ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto file = Find(path);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    if (!ReadWhole(*file, bytes)) return std::nullopt;
    return bytes;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Find(path);
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::optional<std::string> Resources::ReadFile(const fs::path& file) {
    std::string text;
    if (!ReadWhole(file, text)) return std::nullopt;
    return text;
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
