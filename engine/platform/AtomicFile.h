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
    // The temporary file is hidden and of its own ("." + name + "." + six characters), so two
    // writers never share one and a server of the folder's files never serves it.
    static std::filesystem::path TempPattern(const std::filesystem::path& path);

    // The folder must exist; the file is readable by all (0644). Empty on success, otherwise the
    // reason (the system's words).
    static std::string Write(const std::filesystem::path& path, std::string_view bytes);
    // The same for a writer that fills a file of its own (a picture codec): `write` gets the
    // temporary file's path, already made empty, and returns empty on success or its reason.
    static std::string Replace(const std::filesystem::path& path,
                               const std::function<std::string(const std::filesystem::path& temp)>& write);
    // Puts `bytes` in the file at `path` in place (not atomic by itself): the writer of Write, for
    // writers given to Replace that add something of their own.
    static std::string WriteInto(const std::filesystem::path& path, std::string_view bytes);
};

}  // namespace engine
