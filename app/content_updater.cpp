// Before a build for one store: copies that store's service files into the project's shared
// folder, after clearing every store's files from it. See the README, "Store content before a build".
#include <cstdio>
#include <string>
#include <unistd.h>

#include "build_tools/StoreServiceFilesUpdater.h"
#include "engine/log/Log.h"
#include "shell/config/StoreId.h"

namespace {

// The result is the process's exit code, so main can return it directly: 0 when help was asked for
// and goes to stdout, 2 when a wrong command line sends the same text to stderr.
int Usage(FILE* out) {
    std::fprintf(out,
                 "usage: content_updater --store STORE_NAME [--assets FOLDER] [--dry-run]\n"
                 "  --store    the store to build for, e.g. STORE_GOOGLEPLAY, STORE_HUAWEI\n"
                 "  --assets   the project's assets folder (the project's 'Assets'); default ./Assets\n"
                 "  --dry-run  print what would be created, moved, deleted and copied, and change nothing\n");
    return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string store;
    std::string assets = "Assets";
    bool dryRun = false;
    // An option with a value takes the next argument and steps over it: in "--store STORE_HUAWEI
    // --dry-run" the value is read at index 2 and the loop goes on at 3. As the last argument such
    // an option has no value and is reported as unknown. A repeated option keeps its last value.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") return Usage(stdout);
        if (arg == "--dry-run") {
            dryRun = true;
        } else if ((arg == "--store" || arg == "--assets") && i + 1 < argc) {
            (arg == "--store" ? store : assets) = argv[++i];
        } else {
            std::fprintf(stderr, "content_updater: unknown argument '%s'\n", arg.c_str());
            return Usage(stderr);
        }
    }
    const auto storeId = shell::StoreIdFromName(store);
    if (!storeId) {
        std::fprintf(stderr, "content_updater: unknown store '%s'\n", store.c_str());
        return Usage(stderr);
    }
    // Warnings of the checks in red where a terminal shows them.
    const bool colour = ::isatty(STDERR_FILENO) != 0;
    // The sink below prints the log lines itself; with the console output left on, a line could
    // appear twice.
    engine::Log::SetConsoleEnabled(false);
    engine::Log::AddSink([colour](const engine::LogLine& line) {
        const bool warn = line.level == engine::LogLevel::Warning || line.level == engine::LogLevel::Error;
        std::fprintf(stderr, "%s%s%s\n", warn && colour ? "\033[31m" : "", line.text.c_str(), warn && colour ? "\033[0m" : "");
    });
    // A failure while preparing or copying ends with 1, apart from the 2 of a wrong command line,
    // and the closing "updated" line is not printed.
    try {
        // The dry-run choice is handed over here only, so the update call is the same in both
        // modes.
        build_tools::UpdaterFiles files(assets, dryRun);
        build_tools::StoreServiceFilesUpdater updater(files);
        updater.UpdateContentForTarget(*storeId);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "content_updater: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "content_updater: %s content %s\n", store.c_str(), dryRun ? "checked (dry run)" : "updated");
    return 0;
}
