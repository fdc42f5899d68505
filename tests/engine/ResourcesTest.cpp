/*
 * Checks how resources are looked up below a root folder. Each test gets a small folder of its own
 * as the root, asks for files by path without extension, and puts the usual root back afterwards.
 * The last test changes a folder step by step, to show that a listing kept from an earlier lookup
 * never hides a change on disk.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>

namespace fs = std::filesystem;
using engine::Resources;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("pavlette_res_" + std::to_string(::getpid()));
        fs::create_directories(_root / "AppConfig");
        // The name has dots of its own, so a lookup must not mistake ".game" for the extension and
        // strip it.
        std::ofstream(_root / "AppConfig" / "com.example.game.json") << "{\"a\":1}";
        std::ofstream(_root / "AppConfig" / "readme.txt") << "x";
        std::ofstream(_root / "plain") << "exact";
        Resources::SetRoot(_root);
    }
    void TearDown() override {
        // The root is shared by the whole process, so it is put back before the folder it points
        // to is deleted.
        Resources::SetRoot(Resources::AssetsDir() / "Resources");
        fs::remove_all(_root);
    }
    fs::path _root;
};

TEST_F(ResourcesTest, FindsByPathWithoutExtensionIncludingDottedNames) {
    EXPECT_EQ(Resources::LoadText("AppConfig/com.example.game"), "{\"a\":1}");
    EXPECT_EQ(Resources::LoadText("plain"), "exact");
    EXPECT_FALSE(Resources::LoadText("AppConfig/missing").has_value());
}

TEST_F(ResourcesTest, PathsOutsideTheRootFindNothing) {
    EXPECT_FALSE(Resources::Find("../etc/passwd").has_value());
    EXPECT_FALSE(Resources::Find("/etc/passwd").has_value());
    EXPECT_FALSE(Resources::Find("").has_value());
}

TEST_F(ResourcesTest, ListAllFiltersByExtensionAndSorts) {
    auto all = Resources::ListAll("AppConfig");
    // Two files, listed without their extensions and sorted by name, so "com.example.game" stands
    // before "readme".
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], "AppConfig/com.example.game");
    EXPECT_EQ(Resources::ListAll("AppConfig", {"txt"}), std::vector<std::string>{"AppConfig/readme"});
}

TEST_F(ResourcesTest, AFolderLongUnchangedStillShowsWhatIsAddedRemovedOrRenamedInIt) {
    const fs::path folder = _root / "Sprites";
    fs::create_directories(folder);
    std::ofstream(folder / "hat.png") << "a";
    // Two files share the name "hat" and differ in extension. The path ending in ".jpg" sorts
    // before ".png", so it wins.
    std::ofstream(folder / "hat.jpg") << "b";
    // Untouched for an hour, as a shipped folder is: its listing may be kept between lookups.
    const auto settled = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // Set after the files are made, because creating them changes the folder's own time as well.
    fs::last_write_time(folder, settled);
    EXPECT_EQ(Resources::Find("Sprites/hat"), folder / "hat.jpg") << "the first by path among the extensions";
    EXPECT_EQ(Resources::Find("Sprites/hat"), folder / "hat.jpg");
    // A miss is looked up too, before the file exists. The first step below then adds it, so a
    // remembered "not there" would be found out.
    EXPECT_FALSE(Resources::Find("Sprites/shoe").has_value());

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* path;
        std::optional<fs::path> expected;
    };
    // The steps build on each other and must stay in this order: removing the ".jpg" uncovers the
    // ".png", which is then renamed. The last step changes nothing and only asks for the new name.
    const Step steps[] = {
        {"added", [&] { std::ofstream(folder / "shoe.png") << "c"; }, "Sprites/shoe", folder / "shoe.png"},
        {"removed", [&] { fs::remove(folder / "hat.jpg"); }, "Sprites/hat", folder / "hat.png"},
        {"renamed", [&] { fs::rename(folder / "hat.png", folder / "cap.png"); }, "Sprites/hat", std::nullopt},
        {"renamed to", [] {}, "Sprites/cap", folder / "cap.png"},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(Resources::Find(step.path), step.expected) << step.what;
        // The folder is made to look old again, but one minute later per step, so its time differs
        // from the last one seen. The first step gives settled plus 1 minute, the second plus 2.
        // The lookup must still be right with a folder that once more looks long unchanged.
        fs::last_write_time(folder, settled + std::chrono::minutes(&step - steps + 1));
        EXPECT_EQ(Resources::Find(step.path), step.expected) << step.what << ", once settled again";
    }
}
