#include "engine/platform/Platform.h"

#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {
std::vector<std::string>& Opened() {
    static std::vector<std::string> urls;
    return urls;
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

}  // namespace engine
