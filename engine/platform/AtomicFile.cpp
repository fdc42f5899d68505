#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

std::string Reason() { return std::strerror(errno); }

std::string WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return Reason();
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

// Flushes a file that is already written (by us or by a codec) to the disk.
std::string Sync(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Reason();
    std::string error = ::fsync(fd) == 0 ? std::string() : Reason();
    ::close(fd);
    return error;
}

void SyncFolder(const std::filesystem::path& folder) {
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);  // the rename is done; a folder that cannot be flushed loses nothing written
    ::close(dir);
}

std::string Finish(const std::filesystem::path& temp, const std::filesystem::path& path, std::string error) {
    if (error.empty()) error = Sync(temp);
    if (error.empty() && ::rename(temp.c_str(), path.c_str()) != 0) error = Reason();
    std::error_code ec;
    if (!error.empty()) {
        std::filesystem::remove(temp, ec);
        return error;
    }
    SyncFolder(path.parent_path());
    return {};
}

}  // namespace

std::filesystem::path AtomicFile::TempPattern(const std::filesystem::path& path) {
    return path.parent_path() / ("." + path.filename().string() + ".XXXXXX");
}

std::string AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    return Replace(path, [bytes](const std::filesystem::path& temp) { return WriteInto(temp, bytes); });
}

std::string AtomicFile::WriteInto(const std::filesystem::path& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Reason();
    std::string error = WriteAll(fd, bytes);
    if (::close(fd) != 0 && error.empty()) error = Reason();
    return error;
}

std::string AtomicFile::Replace(const std::filesystem::path& path,
                                const std::function<std::string(const std::filesystem::path& temp)>& write) {
    std::string name = TempPattern(path).string();
    int fd = ::mkstemp(name.data());
    if (fd < 0) return Reason();
    std::string error = ::fchmod(fd, 0644) == 0 ? std::string() : Reason();
    ::close(fd);
    const std::filesystem::path temp = name;
    if (error.empty()) error = write(temp);
    return Finish(temp, path, error);
}

}  // namespace engine
