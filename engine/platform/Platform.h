#pragma once
// Application and device facts behind one class-wide facade.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Platform {
public:
    // Opens a URL with the system's handler (store app or browser). Every URL is also recorded,
    // so tests can read what was opened; SetOpenUrlEnabled(false) records without launching.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();
    static void ClearOpenedUrls();
    static void SetOpenUrlEnabled(bool enabled);

    // Folder for preferences and caches: PAVLETTE_DATA_DIR when set, otherwise
    // $XDG_DATA_HOME (or ~/.local/share) + "/Quillfable/Pavlette". Created on first use.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& path);
};

}  // namespace engine
