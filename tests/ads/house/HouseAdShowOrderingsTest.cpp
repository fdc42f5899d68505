// The back-fill adapter over the shipped house-ad view, through the ads service, under random
// taps of a child on its full-screen windows: the close button (which takes taps only once the
// progress bar is full and the button has popped in) and "skip", early or late, once or twice,
// in any order. The caller hears back once, on the main thread; the reward is earned exactly when
// the first tap that took was on the close button; the game's sound comes back and the house ad
// is ready for the next request.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ads/house/BackFillImplementation.h"
#include "ads/house/CrossPromoAdsView.h"
#include "ads/house/CrossPromoAdsWindow.h"
#include "ads/house/CrossPromoAdsWindowFullScreen.h"
#include "ads/house/HouseAdsSupport.h"
#include "ads/house/RegisterHouseClasses.h"
#include "ads/priority/RemotePriorityAndDisabling.h"
#include "ads/service/RegisterAdsServiceClasses.h"
#include "ads/support/AdsServiceFixture.h"
#include "engine/EngineClasses.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace ads::testing {
namespace {

// The back-fill adapter, noting every close callback it makes.
class RecordingBackFill final : public BackFillImplementation {
public:
    using BackFillImplementation::BackFillImplementation;
    void ShowReward(RewardCloseCallback cb) override {
        BackFillImplementation::ShowReward([this, cb](bool earned) {
            threads.push_back(std::this_thread::get_id());
            InvokeIfSet(cb, earned);
        });
    }
    void ShowInterstitial(CloseCallback cb) override {
        BackFillImplementation::ShowInterstitial([this, cb] {
            threads.push_back(std::this_thread::get_id());
            InvokeIfSet(cb);
        });
    }
    std::vector<std::thread::id> threads;
};

struct HouseTap {
    bool close = false;  // the close button, else "skip"
    double at = 0;       // seconds after the show call
};

class HouseAdShowOrderingsTest : public AdsServiceFixture {
protected:
    static constexpr double FRAME = 0.1;

    void SetUp() override {
        AdsServiceFixture::SetUp();
        engine::RegisterEngineClasses();
        RegisterHouseClasses();
        RegisterAdsServiceClasses();
        ASSERT_TRUE(engine::Platform::SetDeviceProfile("phone"));
        provider.config = house_test::PromotingDuovela();
        provider.Store().InterstitialColdownSeconds = 0;
        provider.Store().BannerCheckDelaySeconds = 30;
        server.Answer(200, R"({"ads_priority": []})");

        container.Bind<shell::IAppConfigProvider>().FromInstance(&provider);
        container.Bind<IAppOpenEventDispatcher>().To<AppOpenEventDispatcher>();
        container.Bind<shell::GlobalRoutinePlayer>().FromNewComponentOnNewObject();
        container.Bind<RemotePriorityAndDisabling>();
        container.CompleteInstallation();
        engine::SceneObject* tmpl = engine::SceneFile::LoadTemplate(world, "Templates/Ads/AdsService");
        ASSERT_NE(tmpl, nullptr);
        root = world.Instantiate(*tmpl);
        service = root->GetComponent<AdsService>();
        view = root->GetComponentInChildren<CrossPromoAdsView>(true);
        ASSERT_NE(service, nullptr);
        ASSERT_NE(view, nullptr);
        view->_adsService = service;
        for (auto* w : root->GetComponentsInChildren<CrossPromoAdsWindow>(true)) w->appConfigProvider = &provider;
        view->SetWindowPicker([](std::size_t) { return std::size_t{0}; });
        events = world.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        events->SetReadsInput(false);

        house = std::make_shared<RecordingBackFill>(view);
        service->ConstructWithImplementations(&container, {house}, std::nullopt);
        service->Init({AdsType::AppOpen, AdsType::Banner, AdsType::Interstitial, AdsType::Reward});
        service->ShowBanners();
        Frames(2, FRAME);
    }

    CrossPromoAdsWindowFullScreen* Window(AdsType type) const {
        for (auto* w : root->GetComponentsInChildren<CrossPromoAdsWindowFullScreen>(true))
            if (w->GetSceneObject()->Name() == ToString(type)) return w;
        return nullptr;
    }
    // A finger down and up at the middle of the window's button, through the event system.
    void TapButton(CrossPromoAdsWindowFullScreen& window, bool close) {
        engine::Transform* button = window.GetTransform().Find(close ? "CloseButton" : "Skip");
        ASSERT_NE(button, nullptr);
        auto* rect = button->GetSceneObject()->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const engine::Rect r = rect->GetScreenRect();
        engine::PointerSample tap;
        tap.position = {r.x + r.width / 2, r.y + r.height / 2};
        tap.pressed = true;
        tap.released = true;
        events->ProcessPointer(tap);
    }

    // One to three taps at random moments, none close to the moment the close button pops in
    // (where a frame decides), and a last "skip" for when none of them took.
    static std::vector<HouseTap> RandomTaps(std::mt19937& rng, double barSeconds) {
        std::uniform_real_distribution<double> early(0.1, barSeconds - 0.3), late(barSeconds + 0.7, barSeconds + 3);
        std::vector<HouseTap> taps;
        const int count = std::uniform_int_distribution<int>(1, 3)(rng);
        while (static_cast<int>(taps.size()) < count) {
            const double at = std::bernoulli_distribution(0.5)(rng) ? early(rng) : late(rng);
            taps.push_back({std::bernoulli_distribution(0.5)(rng), at});
            if (std::bernoulli_distribution(0.25)(rng)) taps.push_back({taps.back().close, at + FRAME});  // a double tap
        }
        std::sort(taps.begin(), taps.end(), [](const HouseTap& a, const HouseTap& b) { return a.at < b.at; });
        taps.push_back({false, barSeconds + 4});
        return taps;
    }
    static std::string Describe(const std::vector<HouseTap>& taps) {
        std::ostringstream out;
        for (const HouseTap& t : taps) out << (t.close ? "close" : "skip") << "@" << t.at << " ";
        return out.str();
    }

    engine::SceneObject* root = nullptr;
    AdsService* service = nullptr;
    CrossPromoAdsView* view = nullptr;
    engine::EventSystem* events = nullptr;
    std::shared_ptr<RecordingBackFill> house;
};

TEST_F(HouseAdShowOrderingsTest, TheFirstTapThatTakesDecides) {
    std::mt19937 rng(707);
    const std::thread::id main = std::this_thread::get_id();
    for (int run = 0; run < 120 && !HasFailure(); ++run) {
        const AdsType type = std::bernoulli_distribution(0.5)(rng) ? AdsType::Reward : AdsType::Interstitial;
        CrossPromoAdsWindowFullScreen* window = Window(type);
        ASSERT_NE(window, nullptr);
        const double bar = window->ProgressDuration();
        const std::vector<HouseTap> taps = RandomTaps(rng, bar);
        SCOPED_TRACE("run " + std::to_string(run) + " " + ToString(type) + ": " + Describe(taps));
        ASSERT_TRUE(service->IsReadyForShow(type));
        house->threads.clear();
        std::vector<std::optional<bool>> answers;
        std::vector<std::thread::id> answerThreads;
        if (type == AdsType::Reward)
            service->ShowReward([&](bool earned) {
                answers.push_back(earned);
                answerThreads.push_back(std::this_thread::get_id());
            });
        else
            service->ShowInterstitial([&] {
                answers.push_back(std::nullopt);
                answerThreads.push_back(std::this_thread::get_id());
            });
        ASSERT_TRUE(window->GetSceneObject()->ActiveInHierarchy()) << "the house ad did not take the request";
        EXPECT_TRUE(engine::AudioDevice::IsPaused());

        // The close button takes a tap once the bar is full; skip always; nothing once the window went.
        std::optional<bool> expected;
        bool decided = false;
        double t = 0;
        for (const HouseTap& tap : taps) {
            for (; t < tap.at - 1e-9; t += FRAME) world.Step(FRAME, FRAME);
            if (!decided && (!tap.close || tap.at > bar)) {
                decided = true;
                if (type == AdsType::Reward) expected = tap.close;
            }
            TapButton(*window, tap.close);
        }
        Frames(3, FRAME);

        ASSERT_EQ(answers.size(), 1u) << "the caller's callbacks";
        EXPECT_EQ(answers[0], expected);
        EXPECT_EQ(answerThreads[0], main);
        EXPECT_EQ(house->threads, std::vector<std::thread::id>{main}) << "the adapter's close callbacks";
        EXPECT_FALSE(window->GetSceneObject()->ActiveInHierarchy());
        EXPECT_FALSE(house->IsExecutionNow(type));
        EXPECT_FALSE(engine::AudioDevice::IsPaused()) << "the game's sound stays paused";
        EXPECT_FALSE(service->IsAnyFullscreenAdsShowing());
        EXPECT_TRUE(service->IsBannerShowed()) << "the house banner is back";
    }
}

}  // namespace
}  // namespace ads::testing
