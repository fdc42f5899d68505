/*
 * Checks when the dispatcher passes an app-open show request on to its listeners and when a pause
 * holds it back. The fixture wires the dispatcher to a routine player in a test world and records
 * the adapters its listener receives. Tests call Pause, step the world by hand and then probe the
 * gate with Forwards, so timing depends on the steps and not on the wall clock.
 */
#include "ads/adapter_set/AppOpenEventDispatcher.h"

#include <gtest/gtest.h>

#include <vector>

#include "ads/support/FakeAdsImplementation.h"
#include "engine/core/World.h"

namespace ads {
namespace {

using testing::FakeAdsImplementation;

class AppOpenEventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The player must live in the stepped world, because the reopening delay advances with its
        // frames.
        player = world.CreateObject("GlobalRoutinePlayer")->AddComponent<shell::GlobalRoutinePlayer>();
        dispatcher.Construct(player);
        dispatcher.SubscribeOnOnAppOpenRequestToShow([this](IAdsImplementation* impl) { forwarded.push_back(impl); });
    }
    // Frames of a tenth of a second of game time.
    void Advance(int tenths) {
        // The same amount for both arguments, so real and game time advance together here.
        for (int i = 0; i < tenths; ++i) world.Step(0.1, 0.1);
    }
    // Probes the gate by sending a real request: true means exactly one new entry, and that it is
    // this adapter. An open gate therefore adds to `forwarded` with each probe.
    bool Forwards() {
        std::size_t before = forwarded.size();
        dispatcher.DispatchShowEvent(&adapter);
        return forwarded.size() == before + 1 && forwarded.back() == &adapter;
    }

    engine::World world;
    shell::GlobalRoutinePlayer* player = nullptr;
    AppOpenEventDispatcher dispatcher;
    FakeAdsImplementation adapter{"Admob", "admob"};
    std::vector<IAdsImplementation*> forwarded;
};

TEST_F(AppOpenEventDispatcherTest, TheGateIsOpenFromCreationAndClosedByPause) {
    EXPECT_TRUE(Forwards());
    dispatcher.Pause(true);
    EXPECT_FALSE(Forwards());
    Advance(20);
    EXPECT_FALSE(Forwards());  // stays closed without a Pause(false)
}

TEST_F(AppOpenEventDispatcherTest, ItReopensHalfASecondOfGameTimeAfterPauseFalse) {
    dispatcher.Pause(true);
    dispatcher.Pause(false);
    // The checks sit at 0.4 s and 0.6 s, clear of the 0.5 s limit, because sums of 0.1 are not
    // exact in binary.
    Advance(4);
    EXPECT_FALSE(Forwards());  // 0.4 s
    Advance(2);
    EXPECT_TRUE(Forwards());  // 0.6 s
}

TEST_F(AppOpenEventDispatcherTest, TheDelayIsGameTimeAndStopsWithTheTimeScale) {
    dispatcher.Pause(true);
    dispatcher.Pause(false);
    for (int i = 0; i < 20; ++i) world.Step(0.1, 0.0);  // 2 real seconds, no game time
    // The gate would be open by now if the delay counted real seconds.
    EXPECT_FALSE(Forwards());
    Advance(6);
    EXPECT_TRUE(Forwards());
}

TEST_F(AppOpenEventDispatcherTest, PauseTrueWhileAReopeningIsPendingKeepsTheGateClosed) {
    dispatcher.Pause(true);
    dispatcher.Pause(false);
    Advance(2);
    dispatcher.Pause(true);
    // 1.2 s after Pause(false), far beyond the half second, so a reopening that was still pending
    // would have shown itself.
    Advance(10);
    EXPECT_FALSE(Forwards());
    EXPECT_TRUE(dispatcher.IsPaused());
}

TEST_F(AppOpenEventDispatcherTest, ASecondPauseFalseRestartsTheHalfSecond) {
    dispatcher.Pause(true);
    dispatcher.Pause(false);
    Advance(3);
    dispatcher.Pause(false);
    Advance(4);  // 0.7 s after the first, 0.4 s after the second
    // Had the first delay kept running, the gate would have opened at 0.5 s, before this check.
    EXPECT_FALSE(Forwards());
    Advance(2);
    EXPECT_TRUE(Forwards());
}

TEST_F(AppOpenEventDispatcherTest, AListenerThatUnsubscribesHearsNothingMore) {
    int heard = 0;
    shell::ListenerId id = dispatcher.SubscribeOnOnAppOpenRequestToShow([&](IAdsImplementation*) { ++heard; });
    dispatcher.DispatchShowEvent(&adapter);
    dispatcher.UnsubscribeOnOnAppOpenRequestToShow(id);
    dispatcher.DispatchShowEvent(&adapter);
    EXPECT_EQ(heard, 1);
    // The fixture's own listener got both requests, so removing one listener leaves the other in
    // place.
    EXPECT_EQ(forwarded.size(), 2u);
    // An empty callback is answered with the id 0.
    EXPECT_EQ(dispatcher.SubscribeOnOnAppOpenRequestToShow({}), 0);
}

}  // namespace
}  // namespace ads
