#pragma once
// Writes pictures into gallery album folders as PNG files on one background thread (at once, on
// the caller's, where the build has no threads). A file never replaces another: when the name is
// taken, "-1", "-2", ... is added before the extension (the name is claimed atomically, so two
// saves or two processes cannot pick the same one). Results are collected for the main thread
// to take.
//
// Save and the result calls may come from any thread.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

struct GallerySaveResult {
    std::uint64_t id = 0;  // what Save returned
    bool ok = false;
    std::filesystem::path path;  // the file written (ok)
    std::string reason;          // why nothing was written (not ok)
};

class GalleryExporter {
public:
    static constexpr std::size_t MAX_NAME_BYTES = 100;  // of a sanitised name, without extension

    GalleryExporter() = default;
    // Finishes the queued saves first.
    ~GalleryExporter();
    GalleryExporter(const GalleryExporter&) = delete;
    GalleryExporter& operator=(const GalleryExporter&) = delete;

    // Queues `image` for <albumFolder>/<fileName>; the folder is created when missing. A ".png"
    // ending (any case) is taken off, the rest sanitised (SanitizeName, "Screenshot" when nothing
    // is left) and ".png" put back. Returns the save's id.
    std::uint64_t Save(Image image, std::filesystem::path albumFolder, std::string_view fileName);
    // Results finished since the last call, in the order they finished.
    std::vector<GallerySaveResult> TakeFinished();
    // Saves queued or running.
    int PendingCount() const;
    // Blocks until every queued save has finished.
    void WaitIdle();

    // One path component made safe: path separators, control and reserved characters become '_',
    // ".." sequences shrink, leading and trailing dots and spaces go, and the result is cut to
    // MAX_NAME_BYTES (never inside a UTF-8 character). Empty results give `fallback`.
    static std::string SanitizeName(std::string_view name, std::string_view fallback);

private:
    struct Job {
        std::uint64_t id = 0;
        Image image;
        std::filesystem::path folder;
        std::string stem;  // sanitised, without extension
    };
    void Run();
    static GallerySaveResult Write(Job& job);

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Job> _queue;
    std::vector<GallerySaveResult> _finished;
    int _running = 0;  // jobs taken off the queue and not yet finished
    std::uint64_t _nextId = 1;
    bool _stop = false;
    std::thread _worker;  // started by the first Save
};

}  // namespace engine
