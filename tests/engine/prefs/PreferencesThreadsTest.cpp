/*
 * Lets four threads call the static Preferences API on one database at the same time, some keys
 * private to a thread and some shared, while one thread keeps closing the file. After the join the
 * file is reopened and the final values are checked.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/Preferences.h"

namespace fs = std::filesystem;
using engine::Preferences;

// The API belongs to the main thread; misuse from several threads must still be safe and lose nothing.
TEST(PreferencesThreadsTest, ConcurrentCallsKeepEveryThreadsLastValue) {
    const fs::path dir = fs::temp_directory_path() / ("pavlette_prefs_threads_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Also runs if the test body is left early; the path is reset before the folder goes.
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            Preferences::SetDatabasePath({});
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{dir};
    Preferences::SetDatabasePath(dir / "prefs.sqlite3");

    constexpr int THREADS = 4;
    constexpr int ROUNDS = 60;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        // t is captured by value, because the loop changes it while the threads run.
        threads.emplace_back([t] {
            const std::string counter = "counter" + std::to_string(t);
            const std::string label = "label" + std::to_string(t);
            for (int i = 1; i <= ROUNDS; ++i) {
                Preferences::SetInt(counter, i);
                // The length records the round and the letter the thread: thread 2 in round 5
                // stores "ccccc".
                Preferences::SetString(label, std::string(static_cast<size_t>(i), 'a' + t));
                Preferences::SetInt("shared", t);
                EXPECT_EQ(Preferences::GetInt(counter), i);
                EXPECT_EQ(Preferences::GetString(label).size(), static_cast<size_t>(i));
                // Threads race on this key, but each delete is followed by a set from the same
                // thread, so the key must exist once all are done.
                Preferences::DeleteKey("scratch");
                Preferences::SetString("scratch", label);
                // Closing under the others' feet only costs them a reopen.
                if (t == 0 && i % 10 == 0) Preferences::Close();
            }
        });
    }
    for (auto& thread : threads) thread.join();

    // Makes the checks below read from the file, not from memory.
    Preferences::Close();
    for (int t = 0; t < THREADS; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Preferences::GetInt("counter" + std::to_string(t)), ROUNDS);
        EXPECT_EQ(Preferences::GetString("label" + std::to_string(t)), std::string(ROUNDS, 'a' + t));
    }
    // Which thread wrote last is open; -1 would mean that the key was lost.
    const int shared = Preferences::GetInt("shared", -1);
    EXPECT_TRUE(shared >= 0 && shared < THREADS);
    EXPECT_EQ(Preferences::GetString("scratch").rfind("label", 0), 0u);
}
