// The shared ad vocabulary: enumeration texts, scene-file names and callbacks. The interface
// headers are included so that they are compiled on their own.
#include <gtest/gtest.h>

#include <string>

#include "ads/contracts/AdCallbacks.h"
#include "ads/contracts/AdServiceConfig.h"
#include "ads/contracts/AdsType.h"
#include "ads/contracts/Align.h"
#include "ads/contracts/BannerPos.h"
#include "ads/contracts/GameTypeId.h"
#include "ads/contracts/IAdsDebugInfo.h"
#include "ads/contracts/IAdsImplementation.h"
#include "ads/contracts/IAdsService.h"
#include "ads/contracts/IAppOpenEventDispatcher.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

using namespace ads;

namespace {

// Pins both the text and the number of each format, so reordering or inserting a value in the
// enumeration fails here even when the names still print correctly.
TEST(AdContractsTest, FormatNamesForLogLines) {
    struct Case {
        AdsType value;
        const char* text;
        int number;
    };
    const Case cases[] = {
        {AdsType::Unknown, "Unknown", 0},
        {AdsType::Banner, "Banner", 1},
        {AdsType::Interstitial, "Interstitial", 2},
        {AdsType::Reward, "Reward", 3},
        {AdsType::RewardedInterstitial, "RewardedInterstitial", 4},
        {AdsType::AppOpen, "AppOpen", 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToString(c.value), c.text);
        EXPECT_EQ(static_cast<int>(c.value), c.number) << c.text;
    }
    // Checked at compile time: a wider underlying type stops the build instead of failing a test.
    static_assert(sizeof(AdsType) == 1);
    // A value from outside (a corrupt setting) prints as its number.
    EXPECT_EQ(ToString(static_cast<AdsType>(9)), "9");
}

// Samples a few values of each enumeration instead of listing them all. The number of a late
// value, such as 8 for CENTER_RIGHT, also moves if anything is inserted before it. An unnamed
// value, here -1, prints as its number with the sign kept.
TEST(AdContractsTest, PositionAnchorAndGameTypeNames) {
    EXPECT_EQ(ToString(BannerPos::TOP_LEFT), "TOP_LEFT");
    EXPECT_EQ(ToString(BannerPos::CENTER_RIGHT), "CENTER_RIGHT");
    EXPECT_EQ(static_cast<int>(BannerPos::CENTER_RIGHT), 8);
    EXPECT_EQ(ToString(static_cast<BannerPos>(-1)), "-1");
    EXPECT_EQ(ToString(Align::FullScreen), "FullScreen");
    EXPECT_EQ(static_cast<int>(Align::FullScreen), 4);
    EXPECT_EQ(ToString(GameTypeId::Quest), "Quest");
    EXPECT_EQ(AdServiceConfig::BANNER_ORIENTATION, BannerPos::TOP_CENTER);
    EXPECT_EQ(AdServiceConfig::GameType, GameTypeId::DressUp);
}

// Designers write anchors by name in scene files.
class AnchorProbe : public engine::Component {
    // The name given here is the one the scene text below uses as the component's "type".
    ENGINE_CLASS(AnchorProbe, engine::Component)
public:
    // Both defaults differ from what the scene sets (Bottom, BOTTOM_CENTER), so a field the loader
    // skipped cannot pass for one it read.
    Align align = Align::None;
    BannerPos position = BannerPos::TOP_LEFT;

private:
    static void Reflect(engine::ClassBuilder<AnchorProbe>& b) {
        // These strings are the keys under "fields" in the scene; renaming one here means renaming
        // it there.
        b.Field("align", &AnchorProbe::align).Field("position", &AnchorProbe::position);
    }
};

TEST(AdContractsTest, SceneFilesNameTheAnchorAndThePosition) {
    // Has to come before Build, which finds the component class by its registered name.
    engine::ClassRegistry::Add<AnchorProbe>();
    engine::World world;
    const char* scene = R"({"objects": [{"id": 1, "name": "Anchor", "components": [
        {"type": "AnchorProbe", "fields": {"align": "Bottom", "position": "BOTTOM_CENTER"}}]}]})";
    // Opened before the build so that it catches what the loader logs: a result that is ok must
    // also have logged no error.
    engine::LogCapture log;
    auto result = engine::SceneFile::Build(world, scene, "anchor test", false);
    // Stops here on failure and prints the loader's message, since the lines below index into the
    // roots.
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    ASSERT_EQ(result.roots.size(), 1u);
    auto* probe = result.roots[0]->GetComponent<AnchorProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->align, Align::Bottom);
    EXPECT_EQ(probe->position, BannerPos::BOTTOM_CENTER);
}

TEST(AdContractsTest, InvokeIfSetSkipsEmptyCallbacksAndSurvivesSelfClearing) {
    int plain = 0;
    bool reward = false;
    // Calling an empty std::function throws std::bad_function_call, so merely getting past these
    // two calls shows that the empty ones were skipped.
    InvokeIfSet(CloseCallback{});
    InvokeIfSet(RewardCloseCallback{}, true);
    InvokeIfSet(CloseCallback([&] { ++plain; }));
    InvokeIfSet(RewardCloseCallback([&](bool earned) { reward = earned; }), true);
    EXPECT_EQ(plain, 1);
    EXPECT_TRUE(reward);

    // A callback that clears the field it is stored in while it runs, as a safety path does.
    CloseCallback stored;
    std::string seen;
    // Assigning nullptr destroys the function held in `stored`, and with it that function's own
    // `text`. The next line can still read `text` only because the running function is a separate
    // copy; calling `stored` directly would read a destroyed string.
    stored = [&, text = std::string("captured")] {
        stored = nullptr;
        seen = text;  // still alive: InvokeIfSet called a copy
    };
    InvokeIfSet(stored);
    EXPECT_EQ(seen, "captured");
    // The copy is not written back: once the callback has cleared the field, it stays empty.
    EXPECT_FALSE(stored);
}

}  // namespace
