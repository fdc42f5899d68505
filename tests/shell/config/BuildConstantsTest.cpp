// Store identity and the build constants fixed by the CMake options.
#include <gtest/gtest.h>

#include <string>

#include "shell/config/GameVersion.h"
#include "shell/config/StoreId.h"
#include "shell/config/TargetStore.h"

using shell::StoreId;

TEST(BuildConstantsTest, TargetStoreIsTheConfiguredStore) {
    // The test runner is built with the same PAVLETTE_STORE option as the library.
    EXPECT_EQ(shell::TargetStore::StoreId(), StoreId::PAVLETTE_STORE_ID);
}

// The test reads the same macro as the build, so it checks that the constant agrees with the
// option, whichever way this build is configured.
TEST(BuildConstantsTest, ReleaseFlagFollowsTheBuildOption) {
#ifdef PAVLETTE_RELEASE
    EXPECT_TRUE(shell::GameVersion::RELEASE);
#else
    EXPECT_FALSE(shell::GameVersion::RELEASE);
#endif
}

// The names and numbers are the configuration file format.
TEST(BuildConstantsTest, StoresHaveTheirNamesAndNumbers) {
    struct Case {
        StoreId store;
        const char* name;
        int value;
    };
    const Case cases[] = {
        {StoreId::DEFAULT, "DEFAULT", 0},
        {StoreId::STORE_GOOGLEPLAY, "STORE_GOOGLEPLAY", 1},
        {StoreId::STORE_APPSTORE, "STORE_APPSTORE", 2},
        {StoreId::STORE_AMAZON, "STORE_AMAZON", 3},
        {StoreId::STORE_HUAWEI, "STORE_HUAWEI", 4},
        {StoreId::STORE_YANDEX, "STORE_YANDEX", 5},
        {StoreId::STORE_CRAZY, "STORE_CRAZY", 6},
        {StoreId::STORE_PIX, "STORE_PIX", 7},
        {StoreId::STORE_DISTRIBUTION, "STORE_DISTRIBUTION", 8},
    };
    // Ties the table to the library's own list: a store added to ALL_STORE_IDS without a row here
    // stops the test.
    ASSERT_EQ(std::size(cases), shell::ALL_STORE_IDS.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.store), c.value);
        EXPECT_EQ(shell::StoreIdName(c.store), c.name);
        // The lookups return an optional, so an unknown name makes this comparison fail instead of
        // throwing.
        EXPECT_EQ(shell::StoreIdFromName(c.name), c.store);
        EXPECT_EQ(shell::StoreIdFromValue(c.value), c.store);
    }
    // Names match only in their exact case, and an empty name is no store.
    EXPECT_FALSE(shell::StoreIdFromName("store_googleplay").has_value());
    EXPECT_FALSE(shell::StoreIdFromName("").has_value());
    // 9 and -1 lie just outside the valid range of 0 to 8.
    EXPECT_FALSE(shell::StoreIdFromValue(9).has_value());
    EXPECT_FALSE(shell::StoreIdFromValue(-1).has_value());
    // A value that is no enumerator gets an empty name, not an exception.
    EXPECT_TRUE(shell::StoreIdName(static_cast<StoreId>(42)).empty());
}
