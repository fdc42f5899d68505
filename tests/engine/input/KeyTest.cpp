/*
 * Checks that keys and touch phases convert to their names and back, and that near misses give no
 * value.
 */
#include <gtest/gtest.h>

#include "engine/input/Key.h"
#include "engine/input/Touch.h"

using engine::Key;

TEST(KeyTest, EveryKeyRoundTripsThroughItsName) {
    // Walks the enum between its None and Count markers, so a key added there without a name fails
    // here.
    for (int i = static_cast<int>(Key::None) + 1; i < static_cast<int>(Key::Count); ++i) {
        Key key = static_cast<Key>(i);
        std::string_view name = engine::KeyName(key);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(engine::KeyFromName(name), key) << name;
    }
    EXPECT_EQ(engine::KeyFromName("Escape"), Key::Escape);
    EXPECT_EQ(engine::KeyFromName("Alpha7"), Key::Alpha7);
    EXPECT_EQ(engine::KeyFromName("Q"), Key::Q);
    // Matching is exact: case, a trailing space and the marker names all count as misses.
    for (const char* bad : {"", "None", "Count", "escape", "q", "7", "Escape "})
        EXPECT_FALSE(engine::KeyFromName(bad).has_value()) << '"' << bad << '"';
}

TEST(KeyTest, TouchPhasesRoundTripThroughTheirNames) {
    for (auto phase : {engine::TouchPhase::Began, engine::TouchPhase::Moved, engine::TouchPhase::Stationary,
                       engine::TouchPhase::Ended, engine::TouchPhase::Canceled})
        EXPECT_EQ(engine::TouchPhaseFromName(engine::TouchPhaseName(phase)), phase);
    // The accepted spelling has one l.
    EXPECT_FALSE(engine::TouchPhaseFromName("Cancelled").has_value());
}
