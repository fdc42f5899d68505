/*
 * Tests the reader that turns the JSON text of an ad world into a description of how each ad
 * network and the consent step behave. Texts are read directly, shipped worlds by name and a
 * custom world from a path. A refused input gives a result that tests false and, where the tests
 * look, a message in the error string, while an accepted one keeps the defaults for what it
 * doesn't name.
 */
#include "sdk/world/AdWorldReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"

namespace sdk::world {
namespace {

// The error is matched as a whole: file name, then the path of members joined by slashes, then the
// problem. List entries count from 0, so "maybe" in second place is reported as fill/1.
struct BadCase {
    const char* text;
    const char* error;
};

TEST(AdWorldReaderTest, BadWorldsNameTheFileTheMemberAndTheProblem) {
    // Two bad updateFailures values fail differently: 1e20 is written as a floating-point number
    // and so is not taken as whole, while 18446744073709551615 is whole but above 1000000. A
    // duration of 1e400 fits no double, so it already fails as JSON, at the number's last
    // character, column 45.
    const BadCase cases[] = {
        {R"([1, 2])", "w.json: expected an object"},
        {R"({"admob": {"reward": {"fill": "sometimes"}}})",
         "w.json: admob/reward/fill: expected \"always\", \"never\", a chance 0..1 or a list of outcomes"},
        {R"({"admob": {"reward": {"fill": 1.5}}})", "w.json: admob/reward/fill: expected a number from 0 to 1"},
        {R"({"admob": {"all": {"fill": []}}})", "w.json: admob/all/fill: expected 1 to 1000 outcomes"},
        {R"({"admob": {"banner": {"fill": ["fill", "maybe"]}}})",
         "w.json: admob/banner/fill/1: expected one of \"fill\", \"noFill\", \"error\""},
        {R"({"kidoz": {"interstitial": {"latency": -1}}})",
         "w.json: kidoz/interstitial/latency: expected a number from 0 to 3600"},
        {R"({"kidoz": {"interstitial": {"latency": "slow"}}})", "w.json: kidoz/interstitial/latency: expected a number"},
        {R"({"admob": {"thread": "gpu"}})", "w.json: admob/thread: expected one of \"main\", \"worker\", \"any\""},
        {R"({"oryxads": {"banner": {"colour": 1}}})", "w.json: oryxads/banner/colour: unknown member"},
        {R"({"facebook": {}})", "w.json: facebook: unknown member"},
        {R"({"seed": -1})", "w.json: seed: expected a whole number 0 or more"},
        {R"({"seed": 1.5})", "w.json: seed: expected a whole number 0 or more"},
        {R"({"admob": {"reward": {"reward": "afterDelay"}}})",
         "w.json: admob/reward/reward: give the delay as a number of seconds"},
        {R"({"consent": {"updateFailures": 1e20}})", "w.json: consent/updateFailures: expected a whole number"},
        {R"({"consent": {"updateFailures": 18446744073709551615}})",
         "w.json: consent/updateFailures: expected a whole number from 0 to 1000000"},
        {R"({"consent": {"answer": 3}})",
         "w.json: consent/answer: expected one of \"consent\", \"decline\", \"dismiss\", \"player\""},
        {R"({"consent": {"required": "yes"}})", "w.json: consent/required: expected true or false"},
        {R"({"admob": {"initError": {"code": "x"}}})", "w.json: admob/initError/code: expected a whole number"},
        {R"({"oryxads": {"placements": {"video": "poster"}}})",
         "w.json: oryxads/placements/video: expected one of \"banner\", \"interstitial\", \"reward\", "
         "\"rewardedInterstitial\", \"appOpen\""},
        {R"({"admob": {"interstitial": {"duration": 1e400}}})", "w.json: not valid JSON at line 1, column 45: number overflow parsing '1e400'"},
        {"{\"admob\":\n  {\"banner\": }", "w.json: not valid JSON at line 2, column 14: syntax error while parsing value - unexpected '}'; expected '[', "
         "'{', or a literal"},
    };
    for (const BadCase& c : cases) {
        engine::LogCapture quiet;
        // Declared inside the loop, so a message left by the previous row can't pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(AdWorldReader::ReadText(c.text, "w.json", error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(AdWorldReaderTest, AllIsAppliedBeforeEachFormatAndMissingMembersKeepTheDefaults) {
    std::string error;
    // The reward block sits on top of all: its fill of 0.25 replaces never, and the latency of 4
    // comes through from all. A number as reward is a delay in seconds, hence AfterDelay with 0.1.
    auto d = AdWorldReader::ReadText(R"({"kidoz": {"all": {"latency": 4, "fill": "never"},
                                                   "reward": {"fill": 0.25, "reward": 0.1, "closeAfter": 2}}})",
                                     "w.json", error);
    ASSERT_TRUE(d) << error;
    const FormatBehaviour& reward = d->Format(AdNetwork::Kidoz, AdFormat::Reward);
    EXPECT_EQ(reward.fill.kind, FillPlan::Kind::Chance);
    EXPECT_DOUBLE_EQ(reward.fill.chance, 0.25);
    EXPECT_DOUBLE_EQ(reward.latencySeconds, 4);
    EXPECT_EQ(reward.reward, RewardTiming::AfterDelay);
    EXPECT_DOUBLE_EQ(reward.rewardDelaySeconds, 0.1);
    EXPECT_EQ(reward.closeAfterSeconds, 2.0);
    // Interstitial has no block of its own, so both values come from all unchanged.
    const FormatBehaviour& inter = d->Format(AdNetwork::Kidoz, AdFormat::Interstitial);
    EXPECT_EQ(inter.fill.kind, FillPlan::Kind::Never);
    EXPECT_DOUBLE_EQ(inter.latencySeconds, 4);
    // Untouched networks keep the working defaults.
    EXPECT_EQ(d->Format(AdNetwork::AdMob, AdFormat::Reward).fill.kind, FillPlan::Kind::Always);
    EXPECT_TRUE(d->consent.required);
    EXPECT_EQ(d->consent.answer, ConsentAnswer::Consent);
}

TEST(AdWorldReaderTest, EveryShippedWorldReadsAndSaysWhatEachNetworkAndConsentDo) {
    // A world added to the shipped ones has to be added here to be covered.
    for (const char* name : {"default", "no-fill", "flaky", "slow", "not-required", "admob-no-fill", "oryxads-only"}) {
        std::string error;
        auto d = AdWorldReader::ReadNamedOrFile(name, error);
        ASSERT_TRUE(d) << name << ": " << error;
        EXPECT_EQ(d->name, name);
    }
    std::string error;
    // The results below are used without a check, as the loop has already read each of these names
    // and stops the test if one fails.
    auto noFill = AdWorldReader::ReadNamedOrFile("no-fill", error);
    for (AdNetwork n : {AdNetwork::AdMob, AdNetwork::Kidoz, AdNetwork::OryxAds})
        EXPECT_EQ(noFill->Format(n, AdFormat::Reward).fill.kind, FillPlan::Kind::Never);
    auto flaky = AdWorldReader::ReadNamedOrFile("flaky", error);
    EXPECT_EQ(flaky->Network(AdNetwork::AdMob).thread, CallbackThread::Any);
    EXPECT_EQ(flaky->Network(AdNetwork::Kidoz).thread, CallbackThread::Worker);
    EXPECT_TRUE(flaky->Network(AdNetwork::OryxAds).initError.has_value());
    EXPECT_EQ(flaky->Format(AdNetwork::AdMob, AdFormat::Reward).reward, RewardTiming::AfterDelay);
    EXPECT_EQ(flaky->consent.updateFailures, 1);
    auto notRequired = AdWorldReader::ReadNamedOrFile("not-required", error);
    EXPECT_FALSE(notRequired->consent.required);
}

TEST(AdWorldReaderTest, NamesAndFilesAreTold) {
    std::string error;
    EXPECT_FALSE(AdWorldReader::ReadNamedOrFile("nowhere", error));
    // Searching with rfind from position 0 is a prefix test, so the rest of the message may
    // change.
    EXPECT_EQ(error.rfind("Unknown ad world 'nowhere'", 0), 0u) << error;
    EXPECT_FALSE(AdWorldReader::ReadNamedOrFile("..", error));
    // A path gets a message of its own, with the path in quotes, unlike a bare name such as
    // nowhere.
    EXPECT_FALSE(AdWorldReader::ReadNamedOrFile("/no/such/world.json", error));
    EXPECT_EQ(error, "Ad world file \"/no/such/world.json\" not found");

    auto file = std::filesystem::temp_directory_path() / "pavlette_custom_world.json";
    {
        // The inner block closes the stream, which flushes the text to the file before the reader
        // opens it.
        std::ofstream out(file);
        out << R"({"name": "mine", "seed": 99, "admob": {"reward": {"fill": ["noFill", "fill"]}}})";
    }
    // The description is complete once this returns, so the file can be removed before the ASSERT
    // and isn't left behind when reading fails.
    auto d = AdWorldReader::ReadNamedOrFile(file.string(), error);
    std::filesystem::remove(file);
    ASSERT_TRUE(d) << error;
    // The name comes from the member in the text, not from the file name.
    EXPECT_EQ(d->name, "mine");
    EXPECT_EQ(d->seed, 99u);
    EXPECT_EQ(d->Format(AdNetwork::AdMob, AdFormat::Reward).fill.sequence.size(), 2u);
}

}  // namespace
}  // namespace sdk::world
