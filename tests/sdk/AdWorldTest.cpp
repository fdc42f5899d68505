// The world's own rules: seeded draws that repeat, fill plans, delivery order and time, new runs.
#include "sdk/world/AdWorld.h"

#include <gtest/gtest.h>

#include "AdWorldFixture.h"

namespace sdk::testing {
namespace {

using world::AdFormat;
using world::AdNetwork;
using world::FillPlan;
using world::LoadOutcome;

class AdWorldTest : public AdWorldFixture {
protected:
    // Each call moves this network and format's stream on by `count`, so a second Draw continues
    // where the first one ended.
    std::vector<LoadOutcome> Draw(AdNetwork n, AdFormat f, int count) {
        std::vector<LoadOutcome> out;
        for (int i = 0; i < count; ++i) out.push_back(Ads().NextLoad(n, f).outcome);
        return out;
    }
    static world::AdWorldDescription Chancy(std::uint64_t seed) {
        auto d = world::AdWorldDescription::Default();
        d.seed = seed;
        for (auto& n : d.networks)
            for (auto& f : n.formats) {
                f.fill.kind = FillPlan::Kind::Chance;
                f.fill.chance = 0.5;
                f.errorChance = 0.2;
            }
        return d;
    }
};

TEST_F(AdWorldTest, TheSameSeedGivesTheSameRunWhateverElseIsDrawnMeanwhile) {
    Use(Chancy(42));
    std::vector<LoadOutcome> first = Draw(AdNetwork::AdMob, AdFormat::Reward, 200);
    // Installing an equal description takes the streams back to their first draw.
    Use(Chancy(42));
    std::vector<LoadOutcome> second;
    for (int i = 0; i < 200; ++i) {
        second.push_back(Ads().NextLoad(AdNetwork::AdMob, AdFormat::Reward).outcome);
        Ads().NextLoad(AdNetwork::Kidoz, AdFormat::Reward);  // other streams do not shift this one
    }
    EXPECT_EQ(first, second);
    // Another seed must give another run; a world that ignored its seed would pass the check
    // above.
    Use(Chancy(43));
    EXPECT_NE(Draw(AdNetwork::AdMob, AdFormat::Reward, 200), first);

    // Of 200 draws about 80 should be fills (0.4 each) and 40 errors (0.2 each); the bounds below
    // leave room on both sides.
    int fills = 0, errors = 0;
    for (LoadOutcome o : first) {
        fills += o == LoadOutcome::Fill;
        errors += o == LoadOutcome::Error;
    }
    // 0.8 × 0.5 fill, 0.2 error: well inside for 200 draws of this seed.
    EXPECT_GT(fills, 55);
    EXPECT_LT(fills, 105);
    EXPECT_GT(errors, 20);
    EXPECT_LT(errors, 65);
}

TEST_F(AdWorldTest, FillPlansGiveTheirOutcomes) {
    struct Case {
        FillPlan plan;
        std::vector<LoadOutcome> expected;
    };
    FillPlan never;
    never.kind = FillPlan::Kind::Never;
    FillPlan seq;
    seq.kind = FillPlan::Kind::Sequence;
    // The list starts over at its end: two entries asked three times give Error, Fill, Error.
    seq.sequence = {LoadOutcome::Error, LoadOutcome::Fill};
    FillPlan zero;
    zero.kind = FillPlan::Kind::Chance;
    zero.chance = 0;
    // The first row is a plan with nothing set, which fills.
    const Case cases[] = {
        {FillPlan{}, {LoadOutcome::Fill, LoadOutcome::Fill, LoadOutcome::Fill}},
        {never, {LoadOutcome::NoFill, LoadOutcome::NoFill, LoadOutcome::NoFill}},
        {seq, {LoadOutcome::Error, LoadOutcome::Fill, LoadOutcome::Error}},
        {zero, {LoadOutcome::NoFill, LoadOutcome::NoFill, LoadOutcome::NoFill}},
    };
    for (const Case& c : cases) {
        auto d = world::AdWorldDescription::Default();
        d.Format(AdNetwork::OryxAds, AdFormat::Banner).fill = c.plan;
        Use(d);
        EXPECT_EQ(Draw(AdNetwork::OryxAds, AdFormat::Banner, 3), c.expected);
    }
    // The world of the last row, with chance 0, is still in use, so a fourth draw is a no-fill too
    // and carries its message.
    auto answer = Ads().NextLoad(AdNetwork::OryxAds, AdFormat::Banner);
    EXPECT_EQ(answer.outcome, LoadOutcome::NoFill);
    EXPECT_EQ(answer.error.message, "No fill.");
}

TEST_F(AdWorldTest, CallbacksComeInTimeOrderAndANewRunDropsWhatIsPending) {
    // "b" and "c" are due at the same moment and must come in the order they were posted; "a" is
    // posted between them but is due first.
    Ads().Post(AdNetwork::AdMob, AdFormat::Banner, 0.3, [this] { events.push_back("b"); });
    Ads().Post(AdNetwork::Kidoz, AdFormat::Reward, 0.1, [this] { events.push_back("a"); });
    Ads().Post(AdNetwork::AdMob, AdFormat::Banner, 0.3, [this] { events.push_back("c"); });
    Run(0.05);
    EXPECT_TRUE(events.empty());
    Run(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "c"}));
    Ads().Post(AdNetwork::AdMob, AdFormat::Banner, 1, [this] { events.push_back("dropped"); });
    EXPECT_EQ(Ads().PendingCount(), 1u);
    Use(world::AdWorldDescription::Default());
    EXPECT_EQ(Ads().PendingCount(), 0u);
    // Runs past the second the dropped callback was due in, so one that was only hidden from the
    // count would still show up.
    Run(1.5);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(AdWorldTest, AClockThatGoesBackKeepsWhatIsPendingTheSameDistanceAway) {
    Ads().Update(100);
    Ads().Post(AdNetwork::AdMob, AdFormat::Reward, 2, [this] { events.push_back("due"); });
    // The callback was due at 102, two seconds after 100. The step back to 0.5 moves it to 2.5, so
    // it is still pending at 1.9 and has come by 2.6. Left at 102 it would not come for over a
    // minute and a half.
    Ads().Update(0.5);  // a new engine world starts its clock at 0
    Ads().Update(1.9);
    EXPECT_TRUE(events.empty());
    Ads().Update(2.6);
    EXPECT_EQ(events, (std::vector<std::string>{"due"}));
}

TEST_F(AdWorldTest, TestsCanRaiseAShowsEventsOutOfTheWorldsOrder) {
    auto d = world::AdWorldDescription::Default();
    // The world gives no reward by itself, so the one "earned" below can only be the raised one.
    d.Format(AdNetwork::Kidoz, AdFormat::Reward).reward = world::RewardTiming::Never;
    Use(d);
    Ads().RaiseClosed(true);  // no show yet: nothing
    world::AdWorld::FullScreenShow show;
    show.network = AdNetwork::Kidoz;
    show.format = AdFormat::Reward;
    show.rewarded = true;
    show.opened = [this] { events.push_back("opened"); };
    show.failedToOpen = [this](const world::SdkError& e) { events.push_back("failed " + e.message); };
    show.earned = [this] { events.push_back("earned"); };
    show.closed = [this](bool watched) { events.push_back(watched ? "closed watched" : "closed early"); };
    Ads().ShowFullScreen(show);
    Run(5.1);
    // After 5.1 s the world's own close counts as watched. The show's callbacks can still be
    // raised after it.
    Ads().CloseFullScreenAd();
    Ads().RaiseEarned(0.2);  // a late reward
    Ads().RaiseClosed(false);  // and a duplicate close
    Ads().RaiseOpened(0.1);
    Ads().RaiseFailedToOpen({9, "late failure"}, 0.3);
    // One frame brings what was raised without a delay. The others follow by their delays, not by
    // the order of the calls: opened at 0.1, earned at 0.2, the failure at 0.3.
    Run(0.05);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed watched", "closed early"}));
    Run(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed watched", "closed early", "opened", "earned",
                                                "failed late failure"}));
}

TEST_F(AdWorldTest, AScriptedShowRaisesOnlyWhatTheTestPlaces) {
    Ads().SetScriptedShows(true);
    world::AdWorld::FullScreenShow show;
    show.network = AdNetwork::OryxAds;
    show.format = AdFormat::Interstitial;
    show.opened = [this] { events.push_back("opened"); };
    show.closed = [this](bool watched) { events.push_back(watched ? "closed watched" : "closed early"); };
    Ads().ShowFullScreen(show);
    Run(1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Ads().FullScreenAd().has_value()) << "nothing is put on screen";
    Ads().ShowFullScreen(show);  // no "another ad is up" failure either
    // Raised before the opening but with the longer delay, so it is heard after it.
    Ads().RaiseClosed(true, 0.2);
    Ads().RaiseOpened(0.1);
    Run(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed watched"}));
    // The reset also ends scripted shows, so the same show now opens without being told to.
    Ads().ResetForTests();
    Ads().ShowFullScreen(show);
    Run(0.1);
    EXPECT_EQ(events.back(), "opened") << "a reset world shows by itself again";
}

}  // namespace
}  // namespace sdk::testing
