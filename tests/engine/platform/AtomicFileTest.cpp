#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = fs::temp_directory_path() /
                  ("atomic-file-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }
    void TearDown() override { fs::remove_all(_folder); }
    fs::path Temp(const fs::path& path) const { return path.string() + std::string(engine::AtomicFile::TEMP_SUFFIX); }
    fs::path _folder;
};

TEST_F(AtomicFileTest, WritesAndReplacesWholeFilesWithNothingLeftBeside) {
    const fs::path file = _folder / "state.json";
    ASSERT_EQ(engine::AtomicFile::Write(file, "first"), "");
    ASSERT_EQ(engine::AtomicFile::Write(file, std::string("second\0with a NUL", 17)), "");
    EXPECT_EQ(Read(file), std::string("second\0with a NUL", 17));
    EXPECT_EQ(engine::AtomicFile::Write(file, ""), "");
    EXPECT_EQ(Read(file), "");
    EXPECT_FALSE(fs::exists(Temp(file)));
}

TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldFileAndRemovesItsTemporary) {
    const fs::path file = _folder / "picture.png";
    ASSERT_EQ(engine::AtomicFile::Write(file, "old"), "");
    std::string error = engine::AtomicFile::Replace(file, [](const fs::path& temp) {
        std::ofstream(temp) << "half a pict";
        return std::string("the codec gave up");
    });
    EXPECT_EQ(error, "the codec gave up");
    EXPECT_EQ(Read(file), "old");
    EXPECT_FALSE(fs::exists(Temp(file)));
}

TEST_F(AtomicFileTest, AMissingFolderIsAReasonNotAFile) {
    const fs::path file = _folder / "missing" / "id.txt";
    EXPECT_NE(engine::AtomicFile::Write(file, "x"), "");
    EXPECT_FALSE(fs::exists(file));
    // A writer that wrote nothing is a failure too, not an empty file.
    EXPECT_NE(engine::AtomicFile::Replace(_folder / "none", [](const fs::path&) { return std::string(); }), "");
    EXPECT_FALSE(fs::exists(_folder / "none"));
}

}  // namespace
