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
    return RUN_ALL_TESTS();
}
