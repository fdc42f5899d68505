// Every store's build can unlock a locked item: the store's adapter set, built from the shipped
// configuration, serves the rewarded ad that "Watch" asks for, with no network reachable (the
// house ad is then the only adapter in use in every store).
#include <gtest/gtest.h>

#include <string>

#include "ads/adapter_set/AdsImplementationsSetBuilder.h"
#include "ads/adapter_set/AppOpenEventDispatcher.h"
#include "ads/house/CrossPromoAdsView.h"
#include "ads/house/CrossPromoAdsWindow.h"
#include "ads/house/RegisterHouseClasses.h"
#include "ads/priority/RemotePriorityAndDisabling.h"
#include "ads/service/AdsService.h"
#include "ads/service/RegisterAdsServiceClasses.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "game/screen/DressUpScene.h"
#include "shell/config/AppConfigProvider.h"
#include "shell/external/ExternalCmdsService.h"
#include "shell/runtime/GlobalRoutinePlayer.h"

namespace {

using dressup_test::DressUpFixture;
using dressup_test::DressUpOptions;
using shell::StoreId;

class StoreUnlockTest : public DressUpFixture {
protected:
    void SetUp() override {
        DressUpFixture::SetUp();
        ads::RegisterHouseClasses();
        ads::RegisterAdsServiceClasses();
        engine::Platform::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    }
    void TearDown() override {
        engine::Platform::SetReachabilityOverride(std::nullopt);
        DressUpFixture::TearDown();
    }

    // The ads service of the shipped template with `store`'s adapter set, in the screen's world,
    // put behind the lock dialog's "Watch".
    void UseStoresAds(StoreId store) {
        engine::SceneObject* tmpl = engine::SceneFile::LoadTemplate(*world, "Templates/Ads/AdsService");
        ASSERT_NE(tmpl, nullptr);
        engine::SceneObject* root = world->Instantiate(*tmpl);
        service = root->GetComponent<ads::AdsService>();
        ads::CrossPromoAdsView* view = root->GetComponentInChildren<ads::CrossPromoAdsView>(true);
        ASSERT_TRUE(service && view);
        adsContainer = std::make_unique<engine::DiContainer>(*world);
        adsContainer->BindInterfacesAndSelfTo<shell::AppConfigProvider, shell::IAppConfigProvider>();
        adsContainer->Bind<shell::IExternalCmdsService>().To<shell::ExternalCmdsService>().FromNewComponentOnNewObject();
        adsContainer->Bind<ads::IAppOpenEventDispatcher>().To<ads::AppOpenEventDispatcher>();
        adsContainer->Bind<shell::GlobalRoutinePlayer>().FromNewComponentOnNewObject();
        adsContainer->Bind<ads::RemotePriorityAndDisabling>();
        adsContainer->CompleteInstallation();
        auto* provider = adsContainer->Resolve<shell::IAppConfigProvider>();
        view->_adsService = service;
        for (auto* w : root->GetComponentsInChildren<ads::CrossPromoAdsWindow>(true)) w->appConfigProvider = provider;
        view->SetWindowPicker([](std::size_t) { return std::size_t{0}; });
        ads::ImplementationList set = ads::AdsImplementationsSetBuilder().Build(view, *adsContainer, store);
        service->ConstructWithImplementations(adsContainer.get(), std::move(set), store);
        service->Init({ads::AdsType::AppOpen, ads::AdsType::Banner, ads::AdsType::Interstitial, ads::AdsType::Reward});
        reward->_adsService = service;
        rewardWindow = nullptr;
        for (auto* w : root->GetComponentsInChildren<ads::CrossPromoAdsWindow>(true))
            if (w->GetSceneObject()->Name() == "Reward") rewardWindow = w->GetSceneObject();
        ASSERT_NE(rewardWindow, nullptr);
    }

    ads::AdsService* service = nullptr;
    engine::SceneObject* rewardWindow = nullptr;
    std::unique_ptr<engine::DiContainer> adsContainer;
};

TEST_F(StoreUnlockTest, WatchUnlocksALockedItemInEveryStoresBuild) {
    for (StoreId store : {StoreId::STORE_GOOGLEPLAY, StoreId::STORE_APPSTORE, StoreId::STORE_AMAZON, StoreId::STORE_HUAWEI,
                          StoreId::STORE_YANDEX, StoreId::STORE_CRAZY, StoreId::STORE_PIX, StoreId::STORE_DISTRIBUTION}) {
        SCOPED_TRACE(shell::StoreIdName(store));
        Fresh();
        ads::RegisterHouseClasses();
        ads::RegisterAdsServiceClasses();
        Build([](DressUpOptions& o) {
            o.itemsPerGroup = {4, 4};
            o.lockedItems = {{1, 2}};
        });
        Step();
        UseStoresAds(store);
        if (HasFatalFailure()) return;
        // A portal may not carry a banner promoting app-store games; the house ad's windows it has.
        const bool portal = store == StoreId::STORE_YANDEX || store == StoreId::STORE_CRAZY || store == StoreId::STORE_PIX ||
                            store == StoreId::STORE_DISTRIBUTION;
        EXPECT_EQ(service->IsReadyForShow(ads::AdsType::Banner), !portal);
        Press(GroupButton(1));
        Press(Badge(2));
        ASSERT_TRUE(locking->lockDialog->ActiveSelf());
        locking->BtnReward();
        // The dialog waits up to 10 s for a network ad, then asks for the reward anyway.
        for (int i = 0; i < 44 && !rewardWindow->ActiveInHierarchy(); ++i) Step(0.25);
        ASSERT_TRUE(rewardWindow->ActiveInHierarchy()) << "no rewarded ad was served";
        // Closed once its bar is full and the close button has come up.
        engine::Transform* close = rewardWindow->GetTransform().Find("CloseButton");
        ASSERT_NE(close, nullptr);
        for (int i = 0; i < 80 && close->LocalScale().x < 0.99f; ++i) Step(0.25);
        EXPECT_GT(close->LocalScale().x, 0.99f) << "the close button never came up";
        Press(close->GetSceneObject());
        EXPECT_FALSE(rewardWindow->ActiveInHierarchy());
        for (int i = 0; i < 12; ++i) Step(0.25);  // the badge's way out
        EXPECT_FALSE(Item(1, 2)->locking) << "the item is still locked";
        EXPECT_FALSE(Badge(2)->ActiveSelf());
        EXPECT_FALSE(service->IsAnyFullscreenAdsShowing());
    }
}

}  // namespace
