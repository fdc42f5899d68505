#include "engine/platform/internal/UrlLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/LogText.h"
#include "engine/log/Log.h"

extern char** environ;

namespace engine::internal {

bool LaunchUrl(const std::string& url, const std::string& handler) {
    // posix_spawn rather than fork: the process has threads. The URL goes to the handler as one
    // argument, never through a shell.
    std::string program = handler;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    if (int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); rc != 0) {
        Log::Error("Could not open the address " + LogText::Quote(url) + ": no URL handler (" + program + ": " + std::strerror(rc) +
                   ")");
        return false;
    }
    // The handler hands the address on and exits; it is reaped so it leaves no zombie, and its
    // verdict comes later, off the main thread.
    std::thread([pid, url, program] {
        int status = 0;
        pid_t ended = -1;
        while ((ended = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
        }
        if (ended != pid) return;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            Log::Error("Could not open the address " + LogText::Quote(url) + ": the URL handler " + program + " failed");
    }).detach();
    return true;
}

}  // namespace engine::internal
