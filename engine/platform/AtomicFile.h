#pragma once
// The one way a file is replaced: written to a temporary file beside it, flushed to the disk,
// renamed over it, and the folder's entry flushed too. A crash or a failed write at any moment
// leaves the old file or the new one, never a half, and no temporary file under the final name.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // The temporary file's name: the target's with this appended.
    static constexpr std::string_view TEMP_SUFFIX = ".tmp";

    // The folder must exist. Empty on success, otherwise the reason (the system's words).
    static std::string Write(const std::filesystem::path& path, std::string_view bytes);
    // The same for a writer that fills a file of its own (a picture codec): `write` gets the
    // temporary path and returns empty on success or its reason.
    static std::string Replace(const std::filesystem::path& path,
                               const std::function<std::string(const std::filesystem::path& temp)>& write);
};

}  // namespace engine
