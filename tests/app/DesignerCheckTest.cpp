// The designer check over a copy of the shipped assets with bad data planted: it reports every
// problem and exits with 1, never by a crash or a hang.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Replaces the first `from` in the file.
void Plant(const fs::path& p, const std::string& from, const std::string& to) {
    std::string text = Read(p);
    std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << p;
    Write(p, text.replace(at, from.size(), to));
}

// A 4x4 PNG whose image data chunk claims 4156 bytes where 60 follow. Its head and its end chunk
// are sound, so only a walk over its chunks finds the fault.
std::string SpinningPng() {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    auto chunk = [&](const char* type, std::uint32_t claimed, std::size_t actual) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>(claimed >> shift));
        png.append(type, 4);
        png.append(actual, '\0');
        png.append(4, '\0');
    };
    chunk("IHDR", 13, 13);
    png[16 + 3] = 4, png[20 + 3] = 4, png[24] = 8, png[25] = 6;
    chunk("IDAT", 4156, 60);
    chunk("IEND", 0, 0);
    png.replace(png.size() - 4, 4, "\xAE\x42\x60\x82");  // the end chunk's fixed checksum
    return png;
}

TEST(DesignerCheckTest, EveryPlantedFaultIsReportedAndTheCheckFailsWithoutCrashing) {
    const char* binaryDir = std::getenv("PAVLETTE_TEST_BINARY_DIR");
    ASSERT_NE(binaryDir, nullptr);
    const fs::path check = fs::path(binaryDir) / ".." / "app" / "designer_check";
    ASSERT_TRUE(fs::exists(check)) << check;
    const fs::path dir = fs::temp_directory_path() / ("pavlette_planted_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(engine::Resources::AssetsDir(), dir / "assets", fs::copy_options::recursive);
    const fs::path assets = dir / "assets";
    const fs::path templates = assets / "Resources" / "Templates";

    // A number no double holds, in a template.
    Plant(templates / "Items" / "hat_bow.json", "\"sortingOrder\": 70", "\"sortingOrder\": 1e999");
    // A float beyond float range, in a scene.
    Plant(assets / "Scenes" / "Loading.json", "-10\n", "-1e39\n");
    // Templates that use each other.
    Write(templates / "Planted" / "CycleA.json", R"({"objects": [{"name": "A", "children": [{"template": "Templates/Planted/CycleB"}]}]})");
    Write(templates / "Planted" / "CycleB.json", R"({"objects": [{"name": "B", "children": [{"template": "Templates/Planted/CycleA"}]}]})");
    // Children nested far deeper than any tree of ours.
    std::string deep = R"({"name": "leaf"})";
    for (int i = 0; i < 100; ++i) deep = R"({"name": "level)" + std::to_string(i) + R"(", "children": [)" + deep + "]}";
    Write(templates / "Planted" / "Deep.json", R"({"objects": [)" + deep + "]}");
    // A picture that made the decoder spin; sprites decode on first draw, so the check walks it.
    Write(assets / "Resources" / "Sprites" / "Items" / "glasses_star.png", SpinningPng());
    // An animator controller with a number no double holds.
    Plant(assets / "Resources" / "Animations" / "LockBadge.json", "\"length\": 1.2", "\"length\": 1e999");

    const fs::path output = dir / "report.txt";
    const std::string command = "'" + check.string() + "' '" + assets.string() + "' 2> '" + output.string() + "'";
    int status = std::system(command.c_str());
    const std::string report = Read(output);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal:\n" << report;
    EXPECT_EQ(WEXITSTATUS(status), 1) << report;
    const std::vector<std::string> expected = {
        "hat_bow.json: not valid JSON at line 19, column 27: number overflow parsing '1e999'",
        "Loading.json: object 'Camera', field 'position': expected a number in the range of a float, got -1e+39",
        R"(Template "Templates/Planted/CycleA" uses itself: "Templates/Planted/CycleA" -> "Templates/Planted/CycleB" -> "Templates/Planted/CycleA")",
        "Deep.json: object 'level36': children nested deeper than 64 levels are not loaded",
        "Cannot decode image 'Sprites/Items/glasses_star.png': PNG chunk 'IDAT' of 4156 bytes runs past the end of the data",
        "LockBadge.json: not valid JSON at line ",
    };
    for (const std::string& line : expected) EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    fs::remove_all(dir);
}

}  // namespace
