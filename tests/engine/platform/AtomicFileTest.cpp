/*
 * Checks that a file is either replaced as a whole or left as it was. AtomicFile::Write takes the
 * content and Replace takes a function that fills a temporary file; both return an empty string on
 * success and a reason otherwise. Each test works in its own folder and lists it afterwards, so
 * stray temporary files are caught along with wrong content.
 */
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <algorithm>

namespace {

namespace fs = std::filesystem;

// Reads in binary so that NULs and line ends arrive unchanged. A file that cannot be opened also
// gives "", so an empty result alone does not prove that the file exists.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test runs at once (two worktrees, two builds) apart.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        _folder = fs::temp_directory_path() / ("atomic-file-" + std::to_string(::getpid()) + "-" + test);
        // A process id can come round again, so a folder left by an earlier run is cleared first.
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }
    void TearDown() override { fs::remove_all(_folder); }
    // Every name in the folder, so a temporary file left behind shows.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_folder)) names.push_back(entry.path().filename().string());
        // A directory iterator promises no order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path _folder;
};

TEST_F(AtomicFileTest, WritesAndReplacesWholeFilesWithNothingLeftBeside) {
    const fs::path file = _folder / "state.json";
    ASSERT_EQ(engine::AtomicFile::Write(file, "first"), "");
    // The length is given because a string built from the bare literal would end at the NUL: 6 + 1
    // + 10 = 17 bytes.
    ASSERT_EQ(engine::AtomicFile::Write(file, std::string("second\0with a NUL", 17)), "");
    EXPECT_EQ(Read(file), std::string("second\0with a NUL", 17));
    EXPECT_EQ(engine::AtomicFile::Write(file, ""), "");
    EXPECT_EQ(Read(file), "");
    EXPECT_EQ(Names(), std::vector<std::string>{"state.json"});
    // The mask drops the set-id and sticky bits, which leaves exactly 0644 to compare.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read)
        << "a server of the folder reads it as another user";
}

TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldFileAndRemovesItsTemporary) {
    const fs::path file = _folder / "picture.png";
    ASSERT_EQ(engine::AtomicFile::Write(file, "old"), "");
    std::string error = engine::AtomicFile::Replace(file, [](const fs::path& temp) {
        // The unnamed stream closes here, so the half-written content really is on disk when the
        // failure is returned.
        std::ofstream(temp) << "half a pict";
        return std::string("the codec gave up");
    });
    EXPECT_EQ(error, "the codec gave up");
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"picture.png"});
}

TEST_F(AtomicFileTest, AMissingFolderIsAReasonNotAFile) {
    const fs::path file = _folder / "missing" / "id.txt";
    EXPECT_NE(engine::AtomicFile::Write(file, "x"), "");
    EXPECT_FALSE(fs::exists(file));
    // A writer that removed its file leaves nothing under the final name either.
    EXPECT_NE(engine::AtomicFile::Replace(_folder / "gone", [](const fs::path& temp) {
        fs::remove(temp);
        // The empty string claims success, so the error must come from Replace itself, which has
        // no temporary file to move into place.
        return std::string();
    }), "");
    // Names lists folders too, so this also shows that the failed Write did not create "missing".
    EXPECT_EQ(Names(), std::vector<std::string>{});
}

}  // namespace
