#include "engine/platform/Platform.h"

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {
std::vector<std::string>& Opened() {
    static std::vector<std::string> urls;
    return urls;
}
std::filesystem::path& DataPath() {
    static std::filesystem::path path;
    return path;
}
bool& OpenEnabled() {
    static bool enabled = true;
    return enabled;
}
}  // namespace

void Platform::OpenURL(const std::string& url) {
    Opened().push_back(url);
    if (!OpenEnabled()) return;
    // The URL goes to the handler as one argument, never through a shell.
    pid_t pid = fork();
    if (pid == 0) {
        execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

const std::vector<std::string>& Platform::OpenedUrls() { return Opened(); }
void Platform::ClearOpenedUrls() { Opened().clear(); }
void Platform::SetOpenUrlEnabled(bool enabled) { OpenEnabled() = enabled; }

std::filesystem::path Platform::PersistentDataPath() {
    std::filesystem::path& path = DataPath();
    if (path.empty()) {
        if (const char* env = std::getenv("PAVLETTE_DATA_DIR"); env && *env) {
            path = env;
        } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            path = std::filesystem::path(xdg) / "Quillfable" / "Pavlette";
        } else {
            const char* home = std::getenv("HOME");
            path = std::filesystem::path(home ? home : ".") / ".local" / "share" / "Quillfable" / "Pavlette";
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return path;
}

void Platform::SetPersistentDataPath(const std::filesystem::path& path) { DataPath() = path; }

}  // namespace engine
