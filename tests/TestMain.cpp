// Shared test start-up: quiet console, a throw-away data folder, URLs recorded but never opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetConsoleEnabled(std::getenv("PAVLETTE_TEST_LOG") != nullptr);
    engine::Platform::SetOpenUrlEnabled(false);
    // Tests never touch a user's data.
    auto dataDir = std::filesystem::temp_directory_path() / ("pavlette_test_" + std::to_string(::getpid()));
    engine::Platform::SetPersistentDataPath(dataDir);
    int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return result;
}
