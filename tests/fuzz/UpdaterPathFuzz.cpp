// The content updater's project paths: a path it accepts resolves inside the assets folder; any
// other is refused with an error, never followed.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzInput.h"
#include "build_tools/AMultiTargetDirectoryUpdater.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string path = build_tools::AMultiTargetDirectoryUpdater::NormalizePath(std::string(fuzz::Text(data, size)));
    const std::filesystem::path assets = "/nonexistent-assets-root";
    build_tools::UpdaterFiles files(assets, true, [](const std::string&) {});
    try {
        const std::filesystem::path full = files.Full(path);
        const std::filesystem::path rel = full.lexically_relative(assets);
        if (rel.empty() || full.lexically_normal().string().rfind(assets.string(), 0) != 0) std::abort();
        for (const auto& part : rel)
            if (part == "..") std::abort();
        // A dry run only reads; nothing below the root exists, so this touches nothing.
        build_tools::AMultiTargetDirectoryUpdater::CreateDirWithParents(files, path);
    } catch (const build_tools::UpdaterError&) {
        // Refused with a message.
    }
    return 0;
}
