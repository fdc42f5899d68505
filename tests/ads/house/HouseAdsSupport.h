/*
 * Gives the house-ad tests a world in which the real view and windows run against simple
 * collaborators whose behaviour is fixed. SetUp registers classes and settles the platform state
 * but does not build the view. MakeView does that, and root, view, Window and Child are usable
 * only after it. Run then moves time forward, and pauses asked of the service can be read from
 * adsService.calls.
 */
#pragma once
// Fixtures for the house-ad tests: an ads service that records pauses, a configuration provider
// with a chosen configuration, and the shipped ads-service template instantiated in a world.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ads/contracts/IAdsService.h"
#include "ads/house/CrossPromoAdsView.h"
#include "ads/house/CrossPromoAdsWindow.h"
#include "ads/house/RegisterHouseClasses.h"
#include "ads/service/RegisterAdsServiceClasses.h"
#include "engine/EngineClasses.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "shell/config/AppConfig.h"
#include "shell/config/IAppConfigProvider.h"
#include "shell/config/TargetStore.h"

namespace house_test {

// One record serves both directions, true for Pause and false for Resume, so a single list also
// keeps their order.
struct PauseCall {
    bool pause;
    ads::AdsType type;
    ads::Suspender suspender;
};

// Only Pause and Resume leave a trace. Callbacks handed to the show methods are dropped, so a test
// must not wait for one from here, and IsReadyForShow answers false for every format.
class PauseRecordingAdsService final : public ads::IAdsService {
public:
    std::vector<PauseCall> calls;

    shell::ListenerId SubscribeOnBannerStateUpdated(std::function<void()>) override { return 0; }
    void UnsubscribeOnBannerStateUpdated(shell::ListenerId) override {}
    void Init(const std::vector<ads::AdsType>&) override {}
    void ShowReward(ads::RewardCloseCallback) override {}
    void ShowRewardedInterstitial(ads::RewardCloseCallback) override {}
    void ShowInterstitial(ads::CloseCallback) override {}
    bool IsInterstitialOnCooldown() const override { return false; }
    void ShowBanners() override {}
    void HideBanners() override {}
    bool IsBannerShowed() const override { return false; }
    bool IsBannerPaused() const override { return false; }
    engine::Vector2 GetBannerSize() const override { return {}; }
    void Pause(ads::AdsType t, ads::Suspender s) override { calls.push_back({true, t, s}); }
    void Resume(ads::AdsType t, ads::Suspender s) override { calls.push_back({false, t, s}); }
    bool SupportedInThisPlatform() const override { return true; }
    bool SupportedInThisPlatform(ads::AdsType) const override { return true; }
    bool IsReadyForShow(ads::AdsType) const override { return false; }
    bool IsReadyForShow_RealAd(ads::AdsType) const override { return false; }
    bool IsAnyFullscreenAdsShowing() const override { return false; }
};

class FixedConfigProvider final : public shell::IAppConfigProvider {
public:
    shell::AppConfig config;
    // Returns a reference to the member, so the provider has to outlive its readers, and a change
    // to config is visible through references already handed out.
    const shell::AppConfig& AppConfig() const override { return config; }
};

// The application's promotion list as shipped, with the target store's ad settings.
inline shell::AppConfig PromotingDuovela(bool skippableReward = false) {
    shell::AppConfig config;
    config.AppId = "com.quillfable.pavlette";
    // Two different keys are in play: the promotion list goes under DEFAULT, the skip setting
    // below under the store that the build targets.
    config.CrossPromoConfig.AvailableCrossPromos[shell::StoreId::DEFAULT] = {"com.quillfable.duovela"};
    config.MobileStoreConfigs[shell::TargetStore::StoreId()].BackFill_skippableReward = skippableReward;
    return config;
}

// The shipped ads-service template, copied into a world, with its view and windows wired to the
// fakes instead of the container.
class HouseAdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineClasses();
        ads::RegisterHouseClasses();
        ads::RegisterAdsServiceClasses();  // the template's root carries the ads service
        // A fatal failure here ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(engine::Platform::SetDeviceProfile("phone"));
        provider.config = PromotingDuovela();
        engine::Platform::ClearOpenedUrls();
    }
    void TearDown() override {
        engine::Platform::SetSystemLanguageOverride(std::nullopt);
        // Puts the phone profile back in case a test chose another one.
        engine::Platform::SetDeviceProfile("phone");
        engine::Platform::ClearOpenedUrls();
    }

    // Instantiates the template; false when it does not load.
    void MakeView() {
        engine::SceneObject* tmpl = engine::SceneFile::LoadTemplate(world, "Templates/Ads/AdsService");
        // A failed assertion leaves only this function, with view still null on a first call. When
        // the call comes from SetUp, gtest skips the test body; a test that calls it directly has
        // to check for the failure itself.
        ASSERT_NE(tmpl, nullptr) << "the ads service template did not load";
        root = world.Instantiate(*tmpl);
        ASSERT_NE(root, nullptr);
        view = root->GetComponentInChildren<ads::CrossPromoAdsView>(true);
        ASSERT_NE(view, nullptr);
        view->_adsService = &adsService;
        for (auto* w : root->GetComponentsInChildren<ads::CrossPromoAdsWindow>(true)) w->appConfigProvider = &provider;
        // The picker always answers 0, so the choice of window does not vary from run to run.
        view->SetWindowPicker([](std::size_t) { return std::size_t{0}; });
    }

    // Matches the name of the window's scene object. An unknown name is recorded as a failure and
    // gives null, which a caller that goes straight on to Close or Skip would dereference.
    ads::CrossPromoAdsWindow* Window(const std::string& name) const {
        for (auto* w : root->GetComponentsInChildren<ads::CrossPromoAdsWindow>(true))
            if (w->GetSceneObject()->Name() == name) return w;
        ADD_FAILURE() << "no window " << name;
        return nullptr;
    }
    // The window itself must not be null. A missing child is recorded as a failure and returned as
    // null.
    engine::SceneObject* Child(const ads::CrossPromoAdsWindow* window, const std::string& name) const {
        engine::Transform* t = window->GetTransform().Find(name);
        if (!t) ADD_FAILURE() << "no child " << name;
        return t ? t->GetSceneObject() : nullptr;
    }
    // Real and game time together, in frames of `frame` seconds.
    void Run(double seconds, double frame = 0.1) {
        // The small margin keeps rounding from adding a frame: 0.1 summed ten times falls just
        // short of 1, so without it Run(1) would take eleven steps. A length between frames is
        // rounded up, so 0.25 takes three steps of 0.1.
        for (double t = 0; t < seconds - 1e-9; t += frame) world.Step(frame);
    }

    engine::World world;
    engine::LogCapture log;
    PauseRecordingAdsService adsService;
    FixedConfigProvider provider;
    // Set by MakeView and null until then. The objects belong to the world, so nothing here
    // deletes them.
    engine::SceneObject* root = nullptr;
    ads::CrossPromoAdsView* view = nullptr;
};

}  // namespace house_test
