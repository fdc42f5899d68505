/*
 * Builds the ad set of a store through a real dependency container and compares the ids, in order,
 * with what that store may show. The fixture's tests run on the configuration AppConfigProvider
 * supplies; the table test binds a FixedConfig in its place and varies the store's settings row by
 * row. In both, the command channel and the configuration are bound and the installation completed
 * before Build is given the container. The house slot closes each expected list, so the end of the
 * list is checked as well as its ids. No implementation is initialised here.
 */
#include "ads/adapter_set/AdsImplementationsSetBuilder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ads/adapter_set/AdsImplementations.h"
#include "ads/house/BackFillImplementation.h"
#include "engine/core/World.h"
#include "engine/di/DiContainer.h"
#include "engine/log/Log.h"
#include "shell/config/AppConfigProvider.h"
#include "shell/config/IAppConfigProvider.h"
#include "shell/external/ExternalCmdsService.h"
#include "shell/external/IExternalCmdsService.h"

namespace ads {
namespace {

using shell::StoreId;

// Flattens a list to its ids in list order, so that a single EXPECT_EQ checks members, count and
// order and prints both sides when they differ.
std::vector<std::string> Ids(const ImplementationList& list) {
    std::vector<std::string> ids;
    for (const auto& impl : list) ids.push_back(impl->ImplId());
    return ids;
}

class AdsImplementationsSetBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        container.Bind<shell::IExternalCmdsService>().To<shell::ExternalCmdsService>().FromNewComponentOnNewObject();
        // The network adapters take their settings from the configuration when they are made.
        container.BindInterfacesAndSelfTo<shell::AppConfigProvider, shell::IAppConfigProvider>();
        // Comes after both bindings and before a test calls Build, which works on the finished
        // container.
        container.CompleteInstallation();
    }
    // The container holds a reference to the world, so the world is declared first: members are
    // destroyed in reverse order, and the container goes before the world it refers to.
    engine::World world;
    engine::LogCapture log;
    engine::DiContainer container{world};
};

TEST_F(AdsImplementationsSetBuilderTest, GooglePlayHasTheNetworkAdaptersInBuildOrderThenTheHouseAd) {
    AdsImplementationsSetBuilder builder;
    ImplementationList list = builder.Build(nullptr, container, StoreId::STORE_GOOGLEPLAY);
    // Expected ids come from the adapters' own factory, so this test pins the relation (the
    // factory's list plus one house ad) and needs no edit when a network is added.
    std::vector<std::string> expected = Ids(AdsImplementations::Create(container));
    expected.push_back("BackFill");
    EXPECT_EQ(Ids(list), expected);
    // Stops the test on a short list: front() and back() below need elements, and with two or more
    // they are different ones.
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list.front()->ImplId(), "Admob") << "AdMob leads the network adapters";
    ASSERT_FALSE(list.empty());
    EXPECT_NE(dynamic_cast<BackFillImplementation*>(list.back().get()), nullptr);
    // Written as i + 1 < size() because size() - 1 would wrap to a huge number on an empty list.
    // The last element is left out; it was checked above to be the house ad.
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        EXPECT_EQ(dynamic_cast<BackFillImplementation*>(list[i].get()), nullptr) << "house ad before the end";
    // The command channel is made by the build if nobody asked for it yet.
    EXPECT_TRUE(container.HasInstance<shell::IExternalCmdsService>());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AdsImplementationsSetBuilderTest, EveryStoreOfTheShippedConfigurationEndsInTheHouseAdAndTheDefaultHasNoStep) {
    AdsImplementationsSetBuilder builder;
    for (StoreId store : {StoreId::STORE_APPSTORE, StoreId::STORE_AMAZON, StoreId::STORE_HUAWEI}) {
        ImplementationList list = builder.Build(nullptr, container, store);
        EXPECT_EQ(Ids(list), std::vector<std::string>{"BackFill"}) << shell::StoreIdName(store);
    }
    // The portals' own ads come first, through the page.
    for (StoreId store : {StoreId::STORE_YANDEX, StoreId::STORE_CRAZY, StoreId::STORE_PIX, StoreId::STORE_DISTRIBUTION}) {
        ImplementationList list = builder.Build(nullptr, container, store);
        EXPECT_EQ(Ids(list), (std::vector<std::string>{"Portal", "BackFill"})) << shell::StoreIdName(store);
    }
    // DEFAULT is a key for shared settings, not a store to build for, and Build throws on it. The
    // same builder goes on to build below, so a failed build must leave it usable.
    EXPECT_THROW(builder.Build(nullptr, container, StoreId::DEFAULT), std::out_of_range);
    // A builder used again starts a new list.
    EXPECT_EQ(builder.Build(nullptr, container, StoreId::STORE_GOOGLEPLAY).size(),
              AdsImplementations::Create(container).size() + 1);
    // The second identical build is the one that shows a leftover. With three networks each build
    // gives 3 + 1 = 4 entries; a list carried over would give 8 here.
    EXPECT_EQ(builder.Build(nullptr, container, StoreId::STORE_GOOGLEPLAY).size(),
              AdsImplementations::Create(container).size() + 1);
}

// Stands in for the real provider: it hands out its public config by reference, so a test fills
// the settings in directly before it builds.
class FixedConfig final : public shell::IAppConfigProvider {
public:
    const shell::AppConfig& AppConfig() const override { return config; }
    shell::AppConfig config;
};

// The store's settings decide what the set may hold: the networks only where third-party ads are
// allowed, the house ad only where it may promote and has something to promote.
TEST(AdsImplementationsSetBuilderSettings, TheStoresRulesDecideTheNetworksAndTheHouseAd) {
    // One row: the store, its three settings and the ids expected from them. The text in `what`
    // names the row in a failure message.
    struct Case {
        const char* what;
        StoreId store;
        bool thirdParty;
        bool houseAdLast;
        bool promotes;  // the configuration lists an application to promote
        std::vector<std::string> expected;
    };
    const std::vector<std::string> networks = {"Admob", "Kidoz", "OryxAds"};
    // Appends to a copy, so `networks` stays as it is for the next row: with({"BackFill"}) gives
    // Admob, Kidoz, OryxAds, BackFill.
    auto with = [&](std::vector<std::string> tail) {
        std::vector<std::string> all = networks;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    // The last id is BackFill only when houseAdLast and promotes are both true; if either is
    // false, NoHouseAds takes the slot, so the list still has an end. Forbidding third-party ads
    // removes a portal's own entry too, as the Yandex row shows.
    const std::vector<Case> cases = {
        {"everything allowed", StoreId::STORE_GOOGLEPLAY, true, true, true, with({"BackFill"})},
        {"no third-party ads", StoreId::STORE_GOOGLEPLAY, false, true, true, {"BackFill"}},
        {"no promotion of other games", StoreId::STORE_GOOGLEPLAY, true, false, true, with({"NoHouseAds"})},
        {"nothing to promote", StoreId::STORE_GOOGLEPLAY, true, true, false, with({"NoHouseAds"})},
        {"a portal that may not promote", StoreId::STORE_CRAZY, true, false, true, {"Portal", "NoHouseAds"}},
        {"a portal", StoreId::STORE_PIX, true, true, true, {"Portal", "BackFill"}},
        {"a portal whose section forbids ads", StoreId::STORE_YANDEX, false, true, true, {"BackFill"}},
        {"the App Store never has networks", StoreId::STORE_APPSTORE, true, true, true, {"BackFill"}},
    };
    // World, container and configuration are made anew for each row, so no binding or setting of
    // one row reaches the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World world;
        engine::LogCapture log;
        engine::DiContainer container{world};
        FixedConfig provider;
        shell::MobileStoreConfig& store = provider.config.MobileStoreConfigs[c.store];
        store.Store_thirdPartyAdsAllowed = c.thirdParty;
        store.Store_houseAdLast = c.houseAdLast;
        // Listed under DEFAULT and not under the row's store: the Google Play, Pix, Yandex and App
        // Store rows that expect BackFill all rely on this shared entry.
        if (c.promotes) provider.config.CrossPromoConfig.AvailableCrossPromos[StoreId::DEFAULT] = {"com.quillfable.duovela"};
        container.Bind<shell::IExternalCmdsService>().To<shell::ExternalCmdsService>().FromNewComponentOnNewObject();
        container.Bind<shell::IAppConfigProvider>().FromInstance(&provider);
        container.CompleteInstallation();
        AdsImplementationsSetBuilder builder;
        ImplementationList list = builder.Build(nullptr, container, c.store);
        EXPECT_EQ(Ids(list), c.expected);
        ASSERT_FALSE(list.empty()) << "a set is never empty";
        EXPECT_FALSE(list.back()->IsReadyForShow(AdsType::Reward)) << "nothing is ready before Init";
    }
}

}  // namespace
}  // namespace ads
