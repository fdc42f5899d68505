// The game executable with an ad-configuration address from its environment: a usable one is
// taken, anything else stops the start with a clear line instead of quietly asking the studio's
// server.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the built game through the shell once per case, with both output streams going to one file,
// then compares the exit code and that text with the case. A refusal must show in both: exit code
// 2 and the line that quotes the address.
TEST(AdConfigAddress, TheGameStartsOnAUsableAddressAndRefusesAnyOther) {
    const char* binaryDir = std::getenv("PAVLETTE_TEST_BINARY_DIR");
    ASSERT_NE(binaryDir, nullptr);
    const fs::path game = fs::path(binaryDir) / ".." / "app" / "pavlette";
    ASSERT_TRUE(fs::exists(game)) << game;
    const fs::path dir = fs::temp_directory_path() / ("pavlette_ad_address_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct AddressCase {
        std::string address;
        int exitCode;
        std::string line;  // in the output; empty: no refusal line
    };
    // The accepted address has no trailing slash, so one isn't required. Expected lines are
    // searched for anywhere in the output, so a fragment is enough.
    const std::vector<AddressCase> cases = {
        {"http://127.0.0.1:9", 0, ""},
        {"ftp://127.0.0.1:9/", 2, "PAVLETTE_AD_CONFIG_SERVER is not an http:// or https:// base address: 'ftp://127.0.0.1:9/'"},
        {"127.0.0.1:9", 2, "is not an http:// or https:// base address: '127.0.0.1:9'"},
        {"http://127.0.0.1:9/?x=1", 2, "base address: 'http://127.0.0.1:9/?x=1'"},
    };
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(c.address);
        const fs::path output = dir / "output.txt";
        // The assignment in front of the command sets the variable for that one run only. The
        // single quotes keep the shell from treating the "?" of the last address as a wildcard.
        const std::string command = "PAVLETTE_AD_CONFIG_SERVER='" + c.address + "' '" + game.string() +
                                    "' --headless --frames 1 --data-dir '" + (dir / "data").string() + "' > '" +
                                    output.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(output);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        // std::system returns a wait status, not an exit code, and WEXITSTATUS means something
        // only after WIFEXITED holds.
        ASSERT_TRUE(WIFEXITED(status)) << text;
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << text;
        if (c.line.empty())
            EXPECT_EQ(text.find("PAVLETTE_AD_CONFIG_SERVER"), std::string::npos) << text;
        else
            EXPECT_NE(text.find(c.line), std::string::npos) << text;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
