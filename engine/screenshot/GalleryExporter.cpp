/*
 * Turns a picture and a requested name into a PNG file whose name was free, away from the calling
 * thread where threads exist. Save reduces the name to a sanitised stem and queues a job; Run
 * takes jobs one at a time in queue order, and Write makes the folder, claims a name and encodes
 * the picture. Results wait until TakeFinished collects them. One mutex guards the queue, the
 * results and the running count, and one condition variable serves both the worker and WaitIdle.
 */
#include "engine/screenshot/GalleryExporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/core/WorkerPool.h"

namespace engine {
namespace {

constexpr int MAX_SUFFIX = 9999;

bool EndsWithPng(const std::string& s) {
    if (s.size() < 4) return false;
    std::string tail = s.substr(s.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

void TrimDotsAndSpaces(std::string& s) {
    std::size_t start = s.find_first_not_of(". ");
    if (start == std::string::npos) {
        s.clear();
        return;
    }
    std::size_t end = s.find_last_not_of(". ");
    s = s.substr(start, end - start + 1);
}

}  // namespace

std::string GalleryExporter::SanitizeName(std::string_view name, std::string_view fallback) {
    std::string out;
    out.reserve(name.size());
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up pass unchanged, so UTF-8 text survives. A NUL byte is caught by the
        // first test.
        const bool bad = c < 0x20 || c == 0x7f || std::strchr("/\\<>:\"|?*", ch) != nullptr;
        out.push_back(bad ? '_' : ch);
    }
    // One dot goes per pass until no pair is left: "a...b" becomes "a..b", then "a.b".
    for (std::size_t at; (at = out.find("..")) != std::string::npos;) out.erase(at, 1);
    TrimDotsAndSpaces(out);
    if (out.size() > MAX_NAME_BYTES) {
        // out[cut] is the first byte to be dropped. For a three-byte character at bytes 99 to 101,
        // out[100] is a continuation byte, so cut steps back to 99 and the whole character goes.
        std::size_t cut = MAX_NAME_BYTES;
        // Back up to the first byte of a UTF-8 character.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
        // The cut can leave a dot or space at the end that was inside the name before.
        TrimDotsAndSpaces(out);
    }
    return out.empty() ? std::string(fallback) : out;
}

GalleryExporter::~GalleryExporter() {
    {
        // Setting the flag under the lock keeps the worker from missing it between testing its
        // condition and falling asleep.
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _changed.notify_all();
    if (_worker.joinable()) _worker.join();
}

std::uint64_t GalleryExporter::Save(Image image, std::filesystem::path albumFolder,
                                    std::string_view fileName) {
    std::string name(fileName);
    // The extension goes before sanitising, so it takes none of the stem's MAX_NAME_BYTES.
    if (EndsWithPng(name)) name.resize(name.size() - 4);
    std::string stem = SanitizeName(name, "Screenshot");
    std::uint64_t id;
    {
        std::lock_guard lock(_mutex);
        id = _nextId++;
        if (!WorkerPool::HasThreads()) {
            // One thread (the web build): the picture is written here, into the page's memory.
            Job job{id, std::move(image), std::move(albumFolder), std::move(stem)};
            _finished.push_back(Write(job));
            return id;
        }
        _queue.push_back(Job{id, std::move(image), std::move(albumFolder), std::move(stem)});
        // Tested under the lock, so two first saves at once start a single thread. The new thread
        // waits in Run for this lock.
        if (!_worker.joinable()) _worker = std::thread([this] { Run(); });
    }
    _changed.notify_all();
    return id;
}

std::vector<GallerySaveResult> GalleryExporter::TakeFinished() {
    std::lock_guard lock(_mutex);
    return std::exchange(_finished, {});
}

int GalleryExporter::PendingCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_queue.size()) + _running;
}

void GalleryExporter::WaitIdle() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return _queue.empty() && _running == 0; });
}

void GalleryExporter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        // Queued saves are finished even when stopping, so no picture is dropped at exit.
        _changed.wait(lock, [&] { return _stop || !_queue.empty(); });
        // The wait ended with nothing queued, so _stop must be set.
        if (_queue.empty()) return;
        Job job = std::move(_queue.front());
        _queue.pop_front();
        // Counted before the lock is released; otherwise WaitIdle could see an empty queue and
        // return while this picture is still being written.
        ++_running;
        lock.unlock();
        GallerySaveResult result = Write(job);
        lock.lock();
        // The count drops and the result is stored under one lock, so whoever returns from
        // WaitIdle finds the result in TakeFinished.
        --_running;
        _finished.push_back(std::move(result));
        _changed.notify_all();
    }
}

GallerySaveResult GalleryExporter::Write(Job& job) {
    GallerySaveResult r;
    r.id = job.id;
    if (job.image.IsEmpty()) {
        r.reason = "the captured picture is empty";
        return r;
    }
    std::error_code ec;
    std::filesystem::create_directories(job.folder, ec);
    if (ec) {
        r.reason = "cannot create the folder '" + job.folder.string() + "': " + ec.message();
        return r;
    }
    std::filesystem::path path;
    // Tries "shot.png", then "shot-1.png" up to "shot-9999.png".
    for (int n = 0; n <= MAX_SUFFIX; ++n) {
        std::filesystem::path candidate =
            job.folder / (job.stem + (n == 0 ? std::string() : "-" + std::to_string(n)) + ".png");
        // Claiming the name with an exclusive create keeps two writers off the same file.
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            path = candidate;
            break;
        }
        // Only a taken name is worth another try; other errors, such as a missing permission, end
        // the save.
        if (errno != EEXIST) {
            r.reason = "cannot create '" + candidate.string() +
                       "': " + std::error_code(errno, std::generic_category()).message();
            return r;
        }
    }
    if (path.empty()) {
        r.reason = "every name from '" + job.stem + ".png' to '" + job.stem + "-" +
                   std::to_string(MAX_SUFFIX) + ".png' is taken in '" + job.folder.string() + "'";
        return r;
    }
    // The claimed file exists but is empty until this writes it. On failure it is removed, which
    // also frees the name.
    if (!job.image.SavePng(path)) {
        std::filesystem::remove(path, ec);
        r.reason = "cannot write '" + path.string() + "'";
        return r;
    }
    r.ok = true;
    r.path = path;
    return r;
}

}  // namespace engine
