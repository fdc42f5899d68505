/*
 * Checks that saves queued from several threads, or still queued when an exporter is destroyed,
 * all reach the disk as separate files. Every picture carries its own number in one pixel, so a
 * file read back can be matched with the save that produced it. Worker threads only queue and
 * record ids under a mutex; the main thread alone takes results and compares the pictures.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/screenshot/GalleryExporter.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The number sits in an 8-bit channel, so pictures are distinct only for n from 0 to 255; the
// tests use at most 0 to 23.
Image Numbered(int n) {
    Image image(3, 2, Color32{0, 0, 0, 255});
    image.Set(0, 0, Color32{static_cast<std::uint8_t>(n), 7, 9, 255});
    return image;
}

class GalleryExporterThreadsTest : public ::testing::Test {
protected:
    // Only the parent is cleared and the album is not created, so the exporter has to create the
    // folders itself.
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("pavlette_gallery_threads_" + std::to_string(::getpid())) / "Album";
        fs::remove_all(folder.parent_path());
    }
    void TearDown() override { fs::remove_all(folder.parent_path()); }
    fs::path folder;
};

// Saves of one name from several threads into two exporters (as two processes would) each get
// a file of their own, holding their own picture.
TEST_F(GalleryExporterThreadsTest, ConcurrentSavesOfOneNameNeverShareAFile) {
    constexpr int THREADS = 4;
    constexpr int PER_THREAD = 6;
    std::vector<GallerySaveResult> results;
    // One map per exporter, because an id is looked up only together with the exporter that
    // returned it.
    std::map<std::uint64_t, int> pictureOf[2];
    std::mutex idsMutex;
    std::atomic<int> submitted{0};
    {
        GalleryExporter first, second;
        GalleryExporter* exporters[2] = {&first, &second};
        auto collect = [&] {
            for (int e = 0; e < 2; ++e) {
                for (auto& r : exporters[e]->TakeFinished()) {
                    EXPECT_TRUE(r.ok) << r.reason;
                    std::optional<Image> back = Image::LoadPng(r.path);
                    EXPECT_TRUE(back) << r.path;
                    // A worker holds this lock from before Save until the id is stored, so a
                    // result taken early waits here until its id is known.
                    std::lock_guard lock(idsMutex);
                    EXPECT_TRUE(pictureOf[e].count(r.id));
                    if (back) {
                        EXPECT_EQ(*back, Numbered(pictureOf[e][r.id])) << r.path;
                    }
                    results.push_back(std::move(r));
                }
            }
        };
        std::vector<std::thread> threads;
        for (int t = 0; t < THREADS; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < PER_THREAD; ++i) {
                    // Thread 2 at i = 3 gives 15, which goes to the second exporter; the numbers
                    // run from 0 to 23 without repeats.
                    const int n = t * PER_THREAD + i;
                    const int which = n % 2;
                    // The id is recorded under the lock before anyone can take the result.
                    std::lock_guard lock(idsMutex);
                    pictureOf[which][exporters[which]->Save(Numbered(n), folder, "look.png")] = n;
                    ++submitted;
                }
            });
        }
        // The main thread takes results while the others still queue.
        while (submitted.load() < THREADS * PER_THREAD) {
            collect();
            std::this_thread::yield();
        }
        for (auto& th : threads) th.join();
        // Joining only proves that everything is queued. Both exporters have to be idle before the
        // last collect, or late results would be missed.
        first.WaitIdle();
        second.WaitIdle();
        collect();
    }
    std::set<fs::path> paths;
    for (const auto& r : results) paths.insert(r.path);
    EXPECT_EQ(paths.size(), static_cast<std::size_t>(THREADS * PER_THREAD));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), THREADS * PER_THREAD)
        << "no left-over partial files";
}

TEST_F(GalleryExporterThreadsTest, DestructionFinishesTheQueuedSaves) {
    {
        GalleryExporter exporter;
        for (int i = 0; i < 5; ++i) exporter.Save(Numbered(i), folder, "queued");
    }
    // The exporter is gone by now and nobody waited for it, so five files mean that its destructor
    // did.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 5);
}

}  // namespace
