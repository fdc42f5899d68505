// The priority cache survives a kill at any moment of its replacement: a child process rewrites
// it in a loop and is killed at random times; the file left behind always parses and holds the
// last text the child finished or the one it was writing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "ads/priority/RemotePriorityAndDisabling.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "support/KillTestChild.h"

namespace ads {
namespace {

namespace fs = std::filesystem;

constexpr const char* CHILD_ENV = "PAVLETTE_PRIORITY_CACHE_CHILD";

// A valid priority file for counter i; sizes vary from a few bytes to about 100 kB (the list
// stays within its bound, an ignored member carries the bulk).
std::string Pattern(int i) {
    std::string text = R"({"ads_priority": ["admob)" + std::to_string(i) + "\"";
    const int extra = (i * 7919) % 5000;
    const int ids = extra % static_cast<int>(RemotePriorityAndDisabling::MAX_PRIORITY_IDS);
    for (int k = 0; k < ids; ++k) text += ", \"id" + std::to_string(k) + "_" + std::to_string(i) + "\"";
    return text + R"(], "padding": ")" + std::string(static_cast<std::size_t>(extra) * 20, 'a' + i % 26) + "\"}";
}

[[noreturn]] void RunWriterLoop(const char* dataDir) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    engine::Platform::SetPersistentDataPath(dataDir);
    const RemotePriorityAndDisabling priority;
    for (int i = 1; i < 10'000'000; ++i) {
        if (!priority.SaveCache(Pattern(i))) ::_exit(2);
        if (!::testing::ReportToParent(i)) break;
    }
    ::_exit(0);
}

TEST(RemotePriorityCacheKillTest, AKillDuringTheWriteNeverLeavesACacheThatFailsToParse) {
    if (const char* dir = std::getenv(CHILD_ENV)) RunWriterLoop(dir);

    const fs::path dataDir = fs::temp_directory_path() / ("pavlette_priority_kill_" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    engine::Platform::SetPersistentDataPath(dataDir);
    const fs::path cache = RemotePriorityAndDisabling::CacheFilePath();
    std::mt19937 rng(20261225);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    int kills = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fd = -1;
        const pid_t pid = ::testing::SpawnTestChild(CHILD_ENV, dataDir.string(), fd);
        ASSERT_GT(pid, 0);
        std::optional<int> first = ::testing::ReadChildReport(fd, 30000);
        int committed = first.value_or(0);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        while (std::optional<int> next = ::testing::ReadChildReport(fd, 1000)) committed = *next;
        ::close(fd);
        ASSERT_TRUE(first.has_value()) << "the writer reported nothing";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself";
        ++kills;

        std::ifstream in(cache, std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        EXPECT_TRUE(RemotePriorityAndDisabling::TryParse(text).has_value()) << "cache starts " << text.substr(0, 40);
        // The child restarts its counter, so the text is the last finished one or the next.
        EXPECT_TRUE(text == Pattern(committed) || text == Pattern(committed + 1))
            << "committed " << committed << ", cache starts " << text.substr(0, 40);
    }
    EXPECT_EQ(kills, 12);
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}

}  // namespace
}  // namespace ads
