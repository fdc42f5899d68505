/*
 * Checks which ad adapters the builder returns for each store and in what order. The fixture
 * prepares a container with the bindings the adapters need, and the tests then call Build and
 * compare adapter ids. The expected network adapters come from AdsImplementations::Create on the
 * same container, so the tests follow that list instead of repeating it.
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

// Reduces a list to its ids, so that two lists holding different instances can be compared by
// content and order.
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
        // Comes after the bindings and before a test resolves anything from the container.
        container.CompleteInstallation();
    }
    // Declared before the container, which is built on it; members are destroyed in reverse order,
    // so the world outlives the container.
    engine::World world;
    engine::LogCapture log;
    engine::DiContainer container{world};
};

TEST_F(AdsImplementationsSetBuilderTest, GooglePlayHasTheNetworkAdaptersInBuildOrderThenTheHouseAd) {
    AdsImplementationsSetBuilder builder;
    ImplementationList list = builder.Build(nullptr, container, StoreId::STORE_GOOGLEPLAY);
    // A second, separate set of adapters, used for its ids alone.
    std::vector<std::string> expected = Ids(AdsImplementations::Create(container));
    expected.push_back("BackFill");
    EXPECT_EQ(Ids(list), expected);
    // At least one network adapter plus the house ad; the assertion stops the test before front
    // and back are read from a list that is too short.
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list.front()->ImplId(), "Admob") << "AdMob leads the network adapters";
    ASSERT_FALSE(list.empty());
    // Checks the concrete type as well, since a matching id alone would not prove which class was
    // built.
    EXPECT_NE(dynamic_cast<BackFillImplementation*>(list.back().get()), nullptr);
    // Stops one short of the end, where the house ad belongs. Writing i + 1 on the left avoids the
    // unsigned wrap that size() - 1 has on an empty list.
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        EXPECT_EQ(dynamic_cast<BackFillImplementation*>(list[i].get()), nullptr) << "house ad before the end";
    // The command channel is made by the build if nobody asked for it yet.
    EXPECT_TRUE(container.HasInstance<shell::IExternalCmdsService>());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AdsImplementationsSetBuilderTest, EveryOtherStoreHasNoAdapterAndTheDefaultHasNoStep) {
    AdsImplementationsSetBuilder builder;
    for (StoreId store : {StoreId::STORE_APPSTORE, StoreId::STORE_AMAZON, StoreId::STORE_HUAWEI, StoreId::STORE_YANDEX,
                          StoreId::STORE_CRAZY, StoreId::STORE_PIX, StoreId::STORE_DISTRIBUTION}) {
        EXPECT_TRUE(builder.Build(nullptr, container, store).empty()) << shell::StoreIdName(store);
    }
    // DEFAULT is not treated as a store without adapters: it throws instead of returning an empty
    // list.
    EXPECT_THROW(builder.Build(nullptr, container, StoreId::DEFAULT), std::out_of_range);
    // A builder used again starts a new list.
    EXPECT_EQ(builder.Build(nullptr, container, StoreId::STORE_GOOGLEPLAY).size(),
              AdsImplementations::Create(container).size() + 1);
    // With n network adapters each build must give n + 1 entries; a builder that kept its earlier
    // list would give 2n + 2 here.
    EXPECT_EQ(builder.Build(nullptr, container, StoreId::STORE_GOOGLEPLAY).size(),
              AdsImplementations::Create(container).size() + 1);
}

}  // namespace
}  // namespace ads
