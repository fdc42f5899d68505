#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using engine::Resources;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("pavlette_res_" + std::to_string(::getpid()));
        fs::create_directories(_root / "AppConfig");
        std::ofstream(_root / "AppConfig" / "com.example.game.json") << "{\"a\":1}";
        std::ofstream(_root / "AppConfig" / "readme.txt") << "x";
        std::ofstream(_root / "plain") << "exact";
        Resources::SetRoot(_root);
    }
    void TearDown() override {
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
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], "AppConfig/com.example.game");
    EXPECT_EQ(Resources::ListAll("AppConfig", {"txt"}), std::vector<std::string>{"AppConfig/readme"});
}
