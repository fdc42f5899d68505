#include "ads/service/AdsServiceWithoutAdapters.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"

using namespace ads;

TEST(AdsServiceWithoutAdaptersTest, EveryShowIsAnsweredAtOnceWithoutAnAd) {
    AdsServiceWithoutAdapters service;
    service.Init({AdsType::AppOpen, AdsType::Banner, AdsType::Interstitial, AdsType::Reward});
    int closes = 0;
    std::vector<bool> rewards;
    service.ShowInterstitial([&] { ++closes; });
    service.ShowReward([&](bool earned) { rewards.push_back(earned); });
    service.ShowRewardedInterstitial([&](bool earned) { rewards.push_back(earned); });
    service.ShowInterstitial(nullptr);  // an empty callback is allowed
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, (std::vector<bool>{false, false}));
    EXPECT_FALSE(service.IsReadyForShow_RealAd(AdsType::Reward));
    EXPECT_FALSE(service.IsAnyFullscreenAdsShowing());
}

TEST(AdsServiceWithoutAdaptersTest, BannersAreNeverShownButTheirPausesAreKept) {
    engine::LogCapture log;
    AdsServiceWithoutAdapters service;
    service.Init({AdsType::Banner});
    EXPECT_TRUE(service.IsBannerPaused());
    service.ShowBanners();
    // ShowBanners lifts the pause that is in force from Init, so IsBannerPaused turns false even
    // though no banner can appear. The two states have to be read separately.
    EXPECT_FALSE(service.IsBannerPaused());
    EXPECT_FALSE(service.IsBannerShowed());
    EXPECT_EQ(service.GetBannerSize(), engine::Vector2(0, 0));
    int key = 0;
    service.Pause(AdsType::Banner, &key);
    service.Pause(AdsType::Banner, &key);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "AdsService can't pause 'Banner'. Because it's alredy paused by this suspender!"));
    service.Resume(AdsType::Banner, &key);
    EXPECT_FALSE(service.IsBannerPaused());
    // The first Resume already undid both pauses, as a repeated key isn't counted, so this one
    // finds nothing paused and is logged as an error.
    service.Resume(AdsType::Banner, &key);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AdsService can't resume 'Banner'. Because it's not paused earlier."));
}
