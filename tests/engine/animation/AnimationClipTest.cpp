/*
 * Checks how animation clips are read, sampled, timed and written back. A clip comes either from
 * JSON held in the test or from a file below a temporary resource root, and its curves are then
 * sampled at chosen times. The tests with bad input fix the exact wording of the errors and what
 * is left of the clip. Problems in single curves or keys leave the rest usable, while a missing
 * file or invalid JSON gives no clip at all.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AnimationTestSupport.h"
#include "engine/animation/AnimationClip.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

using namespace engine;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The tests use these curves by their place: 0 is linear, since it names no interpolation, 1 has
// the same keys but holds each value, 2 is a flag and 3 a colour. The last key lies at 2 seconds,
// which becomes the clip's length.
const json RAMP = json::parse(R"({"name": "Ramp", "curves": [
    {"component": "Tinted", "property": "alpha", "keys": [
        {"time": 0, "value": 0}, {"time": 1, "value": 10}, {"time": 2, "value": 4}]},
    {"component": "Tinted", "property": "alpha", "interpolation": "constant", "keys": [
        {"time": 0, "value": 0}, {"time": 1, "value": 10}, {"time": 2, "value": 4}]},
    {"component": "Tinted", "property": "shown", "keys": [
        {"time": 0, "value": true}, {"time": 1, "value": false}]},
    {"component": "Tinted", "property": "tint", "keys": [
        {"time": 0, "value": [1, 1, 1, 1]}, {"time": 2, "value": [0, 0.5, 1, 0]}]}]})");

TEST(AnimationClipTest, SamplesAtStartMiddleEndAndOutside) {
    auto clip = test::Clip(RAMP);
    ASSERT_EQ(clip->Curves().size(), 4u);
    const auto& linear = clip->Curves()[0];
    const auto& constant = clip->Curves()[1];
    const auto& flag = clip->Curves()[2];
    EXPECT_EQ(flag.type, CurveType::Bool);
    struct Case {
        float time;
        float linear;
        float constant;
        float flag;
    };
    // The linear curve rises by 10 in the first second, so 0.25 gives 2.5. It then falls from 10
    // to 4, so 1.5 gives 10 - 6 * 0.5 = 7. The constant curve keeps 10 until the key at 2 is
    // reached. The flag is read as 1 or 0 and changes exactly on its key, without a blend.
    const Case cases[] = {
        {-1, 0, 0, 1},                                               // before the first key: its value
        {0, 0, 0, 1},                                                // the first key
        {0.25f, 2.5f, 0, 1}, {0.999f, 9.99f, 0, 1}, {1, 10, 10, 0},  // exactly on a key: that key
        {1.5f, 7, 10, 0},                                            // mid second segment
        {2, 4, 4, 0},                                                // the last key
        {5, 4, 4, 0},                                                // after the end: held
    };
    for (const Case& c : cases) {
        // Only the linear curve is compared with a tolerance. The other two return a key's value
        // as it is, so they must match exactly.
        EXPECT_NEAR(linear.Sample(c.time)[0], c.linear, 1e-4) << "t=" << c.time;
        EXPECT_EQ(constant.Sample(c.time)[0], c.constant) << "t=" << c.time;
        EXPECT_EQ(flag.Sample(c.time)[0], c.flag) << "t=" << c.time;
    }
    // Half way between the two colour keys each channel blends on its own: green goes from 1 to
    // 0.5 and gives 0.75, while blue is 1 at both ends and stays there.
    CurveValue mid = clip->Curves()[3].Sample(1);
    EXPECT_NEAR(mid[0], 0.5, 1e-6);
    EXPECT_NEAR(mid[1], 0.75, 1e-6);
    EXPECT_NEAR(mid[2], 1, 1e-6);
    EXPECT_NEAR(mid[3], 0.5, 1e-6);
}

TEST(AnimationClipTest, LoopingWrapsAndClampedHolds) {
    auto clamped = test::Clip(RAMP);
    json loopJson = RAMP;
    loopJson["loop"] = true;
    auto looping = test::Clip(loopJson);
    // The JSON names no length, so it is taken from the time of the last key.
    EXPECT_EQ(clamped->Length(), 2);
    struct Case {
        double played;
        float clampedTime;
        float loopTime;
        bool clampedFinished;
    };
    // At exactly 2 seconds the clamped clip is finished and stays on its end, while the loop is
    // back at 0. After 7.25 seconds three rounds of 2 have passed, which leaves 1.25.
    const Case cases[] = {
        {0, 0, 0, false}, {0.5, 0.5f, 0.5f, false}, {1.999, 1.999f, 1.999f, false},
        {2, 2, 0, true},  {2.5, 2, 0.5f, true},     {7.25, 2, 1.25f, true},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(clamped->LocalTime(c.played), c.clampedTime, 1e-5) << c.played;
        EXPECT_NEAR(looping->LocalTime(c.played), c.loopTime, 1e-5) << c.played;
        EXPECT_EQ(clamped->IsFinished(c.played), c.clampedFinished) << c.played;
        EXPECT_FALSE(looping->IsFinished(c.played)) << "a loop never finishes";
    }
    // An explicit length beyond the keys holds the last values until then.
    json longer = RAMP;
    longer["length"] = 3;
    EXPECT_EQ(test::Clip(longer)->Length(), 3);
}

TEST(AnimationClipTest, TypesComeFromTheFirstKeyOrTheTypeField) {
    // Without a type field, the number of values in the first key decides: three make a Vector3,
    // two a Vector2 and four a colour. The third curve has three numbers and needs its type field
    // to become a colour.
    auto clip = test::Clip(json::parse(R"({"curves": [
        {"component": "Transform", "property": "localScale", "keys": [{"time": 0, "value": [1, 2, 3]}]},
        {"component": "Tinted", "property": "size", "keys": [{"time": 0, "value": [1, 2]}]},
        {"component": "Tinted", "property": "tint", "type": "color", "keys": [{"time": 0, "value": [0.5, 0.5, 0.5]}]},
        {"component": "Tinted", "property": "tint", "keys": [{"time": 1, "value": [1, 0, 0, 0.5]}, {"time": 0, "value": [0, 0, 0, 1]}]}]})"));
    ASSERT_EQ(clip->Curves().size(), 4u);
    EXPECT_EQ(clip->Curves()[0].type, CurveType::Vector3);
    EXPECT_EQ(clip->Curves()[1].type, CurveType::Vector2);
    EXPECT_EQ(clip->Curves()[2].type, CurveType::Color);
    EXPECT_EQ(clip->Curves()[2].Sample(0)[3], 1) << "a three-number colour is opaque";
    // The last curve lists its keys as 1 and then 0. Sampling looks for the keys around a time, so
    // they have to be in order, however the file lists them.
    EXPECT_EQ(clip->Curves()[3].keys.front().time, 0) << "keys are sorted by time";
    EXPECT_EQ(clip->Name(), "test") << "the default name when the clip has none";
}

TEST(AnimationClipTest, MalformedEntriesAreNamedAndLeftOutAndTheRestLoads) {
    // The last field tells the two outcomes apart: 0 when the whole curve is dropped, 1 when it
    // survives without the bad key.
    struct Case {
        const char* curves;
        const char* expected;
        std::size_t curvesLeft;
    };
    // A fault in one key costs that key, as with a negative time or a misspelled field. A curve
    // goes as a whole when it has no usable key left, or when its component or type is wrong. Key
    // numbers in the messages are places in the JSON, counted from 0.
    const Case cases[] = {
        {R"([{"component": "Transform", "property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [2, 2]}]}])",
         "clip 'Pop', curve 0 (Transform.localScale), key 1: 'value': expected an array of 3 numbers", 1},
        {R"([{"component": "Tinted", "property": "alpha", "keys": [{"time": -1, "value": 1}, {"time": 1, "value": 2}]}])",
         "clip 'Pop', curve 0 (Tinted.alpha), key 0: 'time': expected seconds (0 or more)", 1},
        {R"([{"component": "Tinted", "property": "alpha", "keys": [{"time": 0, "value": "big"}]}])",
         "clip 'Pop', curve 0 (Tinted.alpha), key 0: 'value': expected true/false, a number or an array of "
         "2, 3 or 4 numbers",
         0},
        {R"([{"component": "Tinted", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": true}]}])",
         "clip 'Pop', curve 0 (Tinted.alpha), key 1: 'value': expected a number", 1},
        {R"([{"component": "Tinted", "property": "alpha", "keys": []}])",
         "clip 'Pop', curve 0 (Tinted.alpha): 'keys': expected an array of at least one key", 0},
        {R"([{"property": "alpha", "keys": [{"time": 0, "value": 1}]}])",
         "clip 'Pop', curve 0: 'component': missing", 0},
        {R"([{"component": "Tinted", "property": "alpha", "type": "quaternion", "keys": [{"time": 0, "value": 1}]}])",
         "clip 'Pop', curve 0 (Tinted.alpha): 'type': expected float, vector2, vector3, color or bool", 0},
        {R"([{"component": "Tinted", "property": "alpha", "keys": [{"time": 0, "valeu": 1}, {"time": 1, "value": 1}]}])",
         "clip 'Pop', curve 0 (Tinted.alpha), key 0: unknown field 'valeu'", 1},
        {R"([7])", "clip 'Pop', curve 0: expected an object", 0},
    };
    for (const Case& c : cases) {
        // A good curve after the bad one must survive.
        json j = {{"name", "Pop"}, {"curves", json::parse(c.curves)}};
        j["curves"].push_back(
            {{"component", "Tinted"}, {"property", "zoom"}, {"keys", {{{"time", 0}, {"value", 5}}}}});
        std::vector<std::string> errors;
        auto clip = AnimationClip::FromJson(j, "x", errors);
        ASSERT_TRUE(clip);
        // Looks for the expected message anywhere in the list, so a case may report further errors
        // without failing.
        EXPECT_NE(std::find(errors.begin(), errors.end(), c.expected), errors.end())
            << c.expected << "\n got: " << (errors.empty() ? "(none)" : errors[0]);
        // The extra one is the good curve added after the faulty entry. It must also come out
        // last, which shows that reading went on past the error.
        ASSERT_EQ(clip->Curves().size(), c.curvesLeft + 1) << c.curves;
        EXPECT_EQ(clip->Curves().back().property, "zoom");
        if (c.curvesLeft == 1) {
            // The entries that keep their curve have two keys each, one of them bad, so exactly
            // one must remain.
            EXPECT_EQ(clip->Curves()[0].keys.size(), 1u) << "only the bad key is left out";
        }
    }
}

class AnimationClipFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test programs running at the same time from sharing
        // clip files.
        _root = fs::temp_directory_path() / ("pavlette_clips_" + std::to_string(::getpid()));
        fs::create_directories(_root / "Animations");
        Resources::SetRoot(_root);
    }
    void TearDown() override {
        Resources::SetRoot(Resources::AssetsDir() / "Resources");
        fs::remove_all(_root);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(_root / "Animations" / (name + ".json")) << text;
    }
    fs::path _root;
};

TEST_F(AnimationClipFileTest, ResourceErrorsNameTheFileAndTheRestLoads) {
    // The JSON has no name, so the clip takes that of its file, and the error message uses it too.
    // The first key of the second curve has four numbers and makes it a colour, which is why the
    // error for the next key asks for 3 or 4 numbers.
    Write("BadgeExit", R"({"length": 2, "curves": [
        {"component": "Transform", "property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 2, "value": [0, 0, 1]}]},
        {"path": "Star", "component": "Tinted", "property": "tint", "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 2, "value": "clear"}]}]})");
    LogCapture log;
    auto clip = AnimationClip::LoadResource("Animations/BadgeExit");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "BadgeExit.json: clip 'BadgeExit', curve 1 (Star/Tinted.tint), key 1: 'value': expected "
                     "an array of 3 or 4 numbers"))
        << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_EQ(clip->Name(), "BadgeExit");
    EXPECT_EQ(clip->ResourcePath(), "Animations/BadgeExit");
    ASSERT_EQ(clip->Curves().size(), 2u);
    // The curve stays with its first key alone. The length of 2 is given in the file, so it does
    // not hang on the key that was dropped.
    EXPECT_EQ(clip->Curves()[1].keys.size(), 1u);
    // Compares pointers, not contents. The first load is still held by this test, so the second
    // one must return the same clip.
    EXPECT_EQ(AnimationClip::LoadResource("Animations/BadgeExit"), clip) << "a clip in use is shared";
}

TEST_F(AnimationClipFileTest, MissingAndBrokenFilesGiveNothing) {
    // The value is missing on the second line, so the message can be checked for the right line
    // number. The column is left open by the check.
    Write("Broken", "{\"curves\": [\n  {\"component\": }\n]}");
    LogCapture log;
    EXPECT_FALSE(AnimationClip::LoadResource("Animations/Nothing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation clip \"Animations/Nothing\" not found"));
    EXPECT_FALSE(AnimationClip::LoadResource("Animations/Broken"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Broken.json: not valid JSON at line 2, column"));
    // The text is well formed, but 1e999 is too large for a double. The parser reports that as an
    // error, and the file is refused like one with broken syntax.
    Write("Huge", "{\"length\": 1e999}");
    EXPECT_FALSE(AnimationClip::LoadResource("Animations/Huge"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Huge.json: not valid JSON at line 1, column 16: number overflow parsing '1e999'"));
}

TEST(AnimationClipTest, WritesBackWhatItRead) {
    auto clip = test::Clip(RAMP);
    std::vector<std::string> errors;
    // The clip's own output is read again. The errors must be empty, so everything the writer puts
    // out has to be something the reader accepts.
    auto again = AnimationClip::FromJson(clip->ToJson(), "x", errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(again->Curves().size(), clip->Curves().size());
    // The clips are compared by what they play, not by their text, so defaults may be written out
    // differently. The times fall on the keys and between them, so a lost interpolation or type
    // would show: at 1.7 the linear curve gives 5.8 and the constant one still 10.
    for (float t : {0.f, 0.3f, 1.f, 1.7f, 2.f})
        for (std::size_t i = 0; i < clip->Curves().size(); ++i)
            EXPECT_EQ(again->Curves()[i].Sample(t), clip->Curves()[i].Sample(t)) << i << " at " << t;
}

}  // namespace
