#pragma once
// The real ad-configuration server for tests: nginx with server/nginx.conf.in on a free loopback
// port, started and stopped through scripts/priority-server.sh as a deployment would.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/resources/Resources.h"

namespace server::testing {

class NginxPriorityServer {
public:
    // Where nginx is, if it is installed (Debian puts it in /usr/sbin, outside a user's PATH).
    static bool Installed() {
        return std::system("command -v nginx >/dev/null 2>&1") == 0 || std::filesystem::exists("/usr/sbin/nginx");
    }

    // Serves `publish`; pid, logs and configuration go to `run`. False with Failure() set when
    // nginx would not start.
    bool Start(const std::filesystem::path& run, const std::filesystem::path& publish) {
        _run = run;
        const std::filesystem::path address = run.parent_path() / "address.txt";
        const std::string command = "bash '" + Script().string() + "' start '" + run.string() + "' '" + publish.string() +
                                    "' > '" + address.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(address);
        std::string line;
        std::getline(in, line);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            _failure = line + std::string(std::istreambuf_iterator<char>(in), {});
            return false;
        }
        _base = line;
        _running = true;
        return true;
    }
    void Stop() {
        if (!_running) return;
        _running = false;
        // A server that will not stop is reported by the script; nothing more to do here.
        const int status = std::system(("bash '" + Script().string() + "' stop '" + _run.string() + "'").c_str());
        static_cast<void>(status);
    }
    ~NginxPriorityServer() { Stop(); }

    // "http://127.0.0.1:<port>/", as the address setting holds it.
    const std::string& BaseUri() const { return _base; }
    int Port() const { return std::stoi(_base.substr(_base.rfind(':') + 1)); }
    const std::string& Failure() const { return _failure; }

private:
    static std::filesystem::path Script() {
        return engine::Resources::AssetsDir().parent_path() / "scripts" / "priority-server.sh";
    }

    std::filesystem::path _run;
    std::string _base;
    std::string _failure;
    bool _running = false;
};

}  // namespace server::testing
