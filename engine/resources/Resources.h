#pragma once
// Application resources addressed by a path without extension, below one resource root
// (assets/Resources unless a setting or a test moves it).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();
    // The assets folder that holds the resource root, scenes and templates.
    static std::filesystem::path AssetsDir();
    static void SetAssetsDir(const std::filesystem::path& dir);

    // The file for "Folder/name": an exact match first, then "name.<ext>". Paths that climb out
    // of the root ("..", absolute) find nothing.
    static std::optional<std::filesystem::path> Find(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    // Any file by its own path (a cache, a scene file, a tool's input), whole, read as the assets
    // are; nothing when it cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
    // Resource paths (without extension) of every file directly in `folder` whose extension is
    // one of `extensions` (all files when empty), sorted by name.
    static std::vector<std::string> ListAll(std::string_view folder,
                                            const std::vector<std::string>& extensions = {});
};

}  // namespace engine
