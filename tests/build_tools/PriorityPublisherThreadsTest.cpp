// The server reads the published file while the tool replaces it: every read must see one whole
// text, the old or the new, however the two interleave.
#include "build_tools/PriorityPublisher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace build_tools {
namespace {

namespace fs = std::filesystem;

TEST(PriorityPublisherThreadsTest, AReaderInALoopNeverSeesABrokenFileDuringAThousandPublishes) {
    // In memory where the machine has such a folder: the readers are the point here, and a
    // thousand flushes to a disk would take most of a minute.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path dir = base / ("pavlette_publish_threads_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path path = dir / "com.quillfable.pavlette" / "gp.json";
    // Of different lengths, so a reader that caught a truncated or half-written file could not
    // mistake it for either.
    const std::string texts[2] = {
        R"({"ads_priority": ["admob", "kidoz_standalone", "oryxads_standalone"]})",
        R"({"ads_priority": ["kidoz_standalone"]})",
    };
    std::string error;
    ASSERT_TRUE(PriorityPublisher::ReplaceFile(path, texts[0], error)) << error;

    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::atomic<int> broken{0};
    std::string firstBroken;
    std::thread reader([&] {
        while (!done.load()) {
            std::ifstream in(path, std::ios::binary);
            const std::string text(std::istreambuf_iterator<char>(in), {});
            if (text != texts[0] && text != texts[1] && broken.fetch_add(1) == 0) firstBroken = text;
            reads.fetch_add(1);
        }
    });
    int failures = 0;
    for (int i = 0; i < 1000; ++i)
        if (!PriorityPublisher::ReplaceFile(path, texts[(i + 1) % 2], error)) ++failures;
    done = true;
    reader.join();

    EXPECT_EQ(failures, 0) << error;
    EXPECT_EQ(broken.load(), 0) << "first broken read: '" << firstBroken << "'";
    EXPECT_GT(reads.load(), 0);
    std::ifstream last(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(last), {}), texts[0]);
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace build_tools
