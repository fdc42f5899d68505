/*
 * Checks how CrossPromoConfig chooses the app to promote: the list of the store this build targets
 * comes first, DEFAULT serves when that store has no entry, and one app is drawn from the chosen
 * list. The tests fill AvailableCrossPromos directly and ask TargetStore for the current store, so
 * they hold for whichever store is configured.
 */
#include <gtest/gtest.h>

#include <map>

#include "shell/config/CrossPromoConfig.h"
#include "shell/config/TargetStore.h"

using shell::CrossPromoConfig;
using shell::StoreId;

namespace {

// A store that is not the target of this build.
StoreId OtherStore() {
    // Needs two candidates, because either one could itself be the target.
    return shell::TargetStore::StoreId() == StoreId::STORE_AMAZON ? StoreId::STORE_HUAWEI : StoreId::STORE_AMAZON;
}

TEST(CrossPromoConfigTest, TheTargetStoresListWinsOverDefault) {
    CrossPromoConfig config;
    EXPECT_EQ(config.GetPromosList(), nullptr);
    EXPECT_EQ(config.BackFillAppId(), std::nullopt);

    config.AvailableCrossPromos[OtherStore()] = {"other"};
    EXPECT_EQ(config.GetPromosList(), nullptr) << "another store's list serves nobody else";
    config.AvailableCrossPromos[StoreId::DEFAULT] = {"default"};
    ASSERT_NE(config.GetPromosList(), nullptr);
    EXPECT_EQ(*config.GetPromosList(), std::vector<std::string>{"default"});
    EXPECT_EQ(config.BackFillAppId(), "default");

    config.AvailableCrossPromos[shell::TargetStore::StoreId()] = {"own"};
    EXPECT_EQ(*config.GetPromosList(), std::vector<std::string>{"own"});
    EXPECT_EQ(config.BackFillAppId(), "own");
}

TEST(CrossPromoConfigTest, AnEmptyListOfTheTargetStorePromotesNothing) {
    CrossPromoConfig config;
    config.AvailableCrossPromos[StoreId::DEFAULT] = {"default"};
    config.AvailableCrossPromos[shell::TargetStore::StoreId()] = {};
    // The empty entry still counts as the store's own list, so there is no fall back to DEFAULT.
    EXPECT_EQ(config.BackFillAppId(), std::nullopt);
}

TEST(CrossPromoConfigTest, EachReadDrawsUniformlyAnew) {
    CrossPromoConfig config;
    config.AvailableCrossPromos[StoreId::DEFAULT] = {"a", "b"};
    std::map<std::string, int> seen;
    const int reads = 4000;
    // With 4000 reads each app is expected 2000 times, and the bound below is 4000 * 45 / 100 =
    // 1800.
    for (int i = 0; i < reads; ++i) ++seen[config.BackFillAppId().value_or("none")];
    ASSERT_EQ(seen.size(), 2u);
    // Far outside these bounds only with odds below one in a billion.
    EXPECT_GT(seen["a"], reads * 45 / 100);
    EXPECT_GT(seen["b"], reads * 45 / 100);
}

TEST(CrossPromoConfigTest, ATestSourcePicksTheIndex) {
    CrossPromoConfig config;
    config.AvailableCrossPromos[StoreId::DEFAULT] = {"a", "b", "c"};
    // The upper bound is exclusive: three apps give the range 0 to 3, and index 2 is the last of
    // them.
    EXPECT_EQ(config.BackFillAppId([](int lo, int hi) {
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, 3);
        return 2;
    }),
              "c");
}

TEST(CrossPromoConfigTest, ExampleDataPromotesDuovelaEverywhere) {
    CrossPromoConfig config;
    config.AvailableCrossPromos[OtherStore()] = {"x"};
    config.DebugFillExampleData();
    // The other store's entry is dropped, leaving DEFAULT and the target store, which are one
    // entry when the target is DEFAULT itself.
    EXPECT_EQ(config.AvailableCrossPromos.size(), shell::TargetStore::StoreId() == StoreId::DEFAULT ? 1u : 2u);
    EXPECT_EQ(config.BackFillAppId(), "com.dressup.duovela");
    EXPECT_EQ(config.AvailableCrossPromos.at(StoreId::DEFAULT), std::vector<std::string>{"com.dressup.duovela"});
}

}  // namespace
