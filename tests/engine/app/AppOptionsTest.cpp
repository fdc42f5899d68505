/*
 * Checks how the command line is turned into options and how numbered screenshot file names are
 * formed. The parser returns options and an error text together, and an empty error means that the
 * arguments were accepted.
 */
#include "engine/app/AppOptions.h"

#include <gtest/gtest.h>

using engine::ParseAppOptions;

// The list starts with the first real option; the program name is not part of it.
TEST(AppOptionsTest, ReadsEveryOption) {
    auto r = ParseAppOptions({"--headless", "--frames", "30", "--seconds", "2.5", "--input", "in.json", "--screenshot",
                              "out/f.png", "--screenshot-every", "0.5", "--device", "tablet", "--screen", "1920x1080", "--data-dir", "/tmp/d",
                              "--scene", "GameDressUp", "--ad-world", "flaky", "--draw-all"});
    // Stops at a parse error, so its text is not buried under failed checks of the fields below.
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.inputScript, "in.json");
    EXPECT_EQ(o.screenshotPath, "out/f.png");
    EXPECT_EQ(o.screenshotEvery, 0.5);
    EXPECT_EQ(o.device, "tablet");
    EXPECT_EQ(o.screenWidth, 1920);
    EXPECT_EQ(o.screenHeight, 1080);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.scene, "GameDressUp");
    EXPECT_EQ(o.adWorld, "flaky");
    EXPECT_TRUE(o.drawAll);
    // Shows that the true above came from the flag and not from the default.
    EXPECT_FALSE(ParseAppOptions({"--headless"}).options.drawAll);
}

TEST(AppOptionsTest, BadArgumentsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Covers missing values, values out of range and text that is a number just in part, such as
    // '3x'. 'nan' matters because C++ conversions can accept it, yet it is not above 0.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames takes a whole number of 1 or more, not '0'"},
        {{"--frames", "3x"}, "--frames takes a whole number of 1 or more, not '3x'"},
        {{"--seconds", "-1"}, "--seconds takes a number above 0, not '-1'"},
        {{"--seconds", "nan"}, "--seconds takes a number above 0, not 'nan'"},
        {{"--screenshot-every", "0"}, "--screenshot-every takes a number of seconds above 0, not '0'"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"--ad-world"}, "--ad-world needs a value"},
        {{"--screen", "1920"}, "--screen takes WIDTHxHEIGHT in pixels (1 to 8192 each), such as 1920x1080, not '1920'"},
        {{"--screen", "0x720"}, "--screen takes WIDTHxHEIGHT in pixels (1 to 8192 each), such as 1920x1080, not '0x720'"},
        {{"--screen", "1280x9000"},
         "--screen takes WIDTHxHEIGHT in pixels (1 to 8192 each), such as 1920x1080, not '1280x9000'"},
        {{"--screen", "x"}, "--screen takes WIDTHxHEIGHT in pixels (1 to 8192 each), such as 1920x1080, not 'x'"},
    };
    // Compares the whole message, so a change of wording in the parser has to be made in the table
    // too.
    for (const auto& c : cases) EXPECT_EQ(ParseAppOptions(c.args).error, c.error);
}

#include "engine/app/Application.h"

TEST(ApplicationTest, NumberedScreenshotPaths) {
    // The number is padded to four digits and goes before the extension.
    EXPECT_EQ(engine::Application::NumberedPath("out/frame.png", 3), "out/frame_0003.png");
    // Without an extension it goes at the end.
    EXPECT_EQ(engine::Application::NumberedPath("shot", 12), "shot_0012.png");
}
