// Publishes a store's priority file for the ad-configuration server (server/), after checking
// it as the game reads it. See the README, "The ad-configuration server".
// Exit codes: 0 published, 1 refused (or not written), 2 bad usage.
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/priority/RemotePriorityUriProvider.h"
#include "build_tools/PriorityPublisher.h"
#include "engine/log/Log.h"
#include "shell/config/StoreId.h"

namespace {

// The stream decides the exit code: help that was asked for goes to stdout and gives 0, while
// usage printed after a mistake goes to stderr and gives 2. Callers return the result straight
// from main.
int Usage(FILE* out) {
    std::fprintf(out,
                 "usage: priority_publish --store STORE --app APPLICATION_ID FILE PUBLISH_FOLDER [--allow-empty]\n"
                 "  --store        the store, by name (STORE_GOOGLEPLAY) or by its alias in the link (gp)\n"
                 "  --app          the application id, e.g. com.quillfable.pavlette\n"
                 "  FILE           the priority file: {\"ads_priority\": [\"admob\", ...]}\n"
                 "  PUBLISH_FOLDER the server's folder; the file goes to APPLICATION_ID/<alias>.json in it\n"
                 "  --allow-empty  publish an empty list: every ad network of the store is turned off\n");
    return out == stdout ? 0 : 2;
}

int BadUsage(const std::string& message) {
    std::fprintf(stderr, "priority_publish: %s\n", message.c_str());
    return Usage(stderr);
}

// A store by enumerator name or by link alias; nothing for a store without a priority file.
std::optional<shell::StoreId> StoreOf(const std::string& text) {
    // The enumerator name is tried first, so the alias search runs only for text that is not a
    // store name.
    std::optional<shell::StoreId> store = shell::StoreIdFromName(text);
    if (!store)
        for (shell::StoreId candidate : shell::ALL_STORE_IDS) {
            // StoreAlias throws for a store that has no alias. Catching inside the loop lets the
            // search go on to the remaining stores instead of ending at the first such one.
            try {
                if (ads::RemotePriorityUriProvider::StoreAlias(candidate) == text) store = candidate;
            } catch (const std::out_of_range&) {
            }
        }
    if (!store) return std::nullopt;
    // A store found by its name may still have no alias, and so no priority file. The call is made
    // only to see whether it throws; its value is dropped.
    try {
        ads::RemotePriorityUriProvider::StoreAlias(*store);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
    return store;
}

}  // namespace

int main(int argc, char** argv) {
    build_tools::PublishRequest request;
    std::string store;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") return Usage(stdout);
        // An option's value is the next argument, taken as it stands, and ++i keeps it from being
        // read again as a positional. The i + 1 < argc test stops a trailing --store or --app from
        // reading past the last argument; it then falls through to the unknown-option branch.
        if (arg == "--allow-empty") {
            request.allowEmpty = true;
        } else if ((arg == "--store" || arg == "--app") && i + 1 < argc) {
            (arg == "--store" ? store : request.appId) = argv[++i];
        } else if (arg.rfind("--", 0) == 0) {
            return BadUsage("unknown option '" + arg + "'");
        } else {
            positional.push_back(arg);
        }
    }
    // An empty value, as in --store "", counts as missing.
    if (store.empty() || request.appId.empty() || positional.size() != 2)
        return BadUsage("--store, --app, FILE and PUBLISH_FOLDER are required");
    std::optional<shell::StoreId> storeId = StoreOf(store);
    if (!storeId) return BadUsage("no priority file for the store '" + store + "'");
    // The id becomes a folder name under the publish folder, so it is checked before any path is
    // built from it.
    if (!build_tools::PriorityPublisher::IsValidAppId(request.appId))
        return BadUsage("bad application id '" + request.appId + "' (letters, digits, '.', '_', '-'; no leading '.')");
    request.store = *storeId;
    request.file = positional[0];
    request.publishFolder = positional[1];

    engine::Log::SetConsoleEnabled(false);
    const build_tools::PriorityPublisher publisher(build_tools::PriorityPublisher::NetworkPriorityIds(*storeId));
    const build_tools::PublishResult result = publisher.Publish(request);
    // Worked out before the outcome is known, because both the refusal and the success message
    // name it.
    const std::string target =
        build_tools::PriorityPublisher::PublishedPath(request.publishFolder, request.appId, *storeId).string();
    if (!result.published) {
        std::fprintf(stderr, "priority_publish: refused '%s' for %s:\n", request.file.string().c_str(),
                     std::string(shell::StoreIdName(*storeId)).c_str());
        for (const std::string& line : result.refusals) std::fprintf(stderr, "  %s\n", line.c_str());
        std::fprintf(stderr, "priority_publish: '%s' is unchanged\n", target.c_str());
        return 1;
    }
    std::printf("priority_publish: published '%s'\n", target.c_str());
    for (const std::string& line : result.changes) std::printf("  %s\n", line.c_str());
    return 0;
}
