/*
 * Checks both ways a rewarded show is answered: held until AnswerReward while immediateReward is
 * empty, or answered inside ShowReward once it holds a value, even false.
 */
#include "game/support/RecordingAdsService.h"

#include <gtest/gtest.h>

TEST(RecordingAdsServiceTest, RewardWaitsForTheTestsAnswerUnlessSetToAnswerAtOnce) {
    test::RecordingAdsService ads;
    std::vector<bool> answers;
    ads.ShowReward([&](bool earned) { answers.push_back(earned); });
    EXPECT_TRUE(ads.HasPendingReward());
    ads.AnswerReward(true);
    ads.immediateReward = false;
    ads.ShowReward([&](bool earned) { answers.push_back(earned); });
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(ads.rewardCalls, 2);
}
