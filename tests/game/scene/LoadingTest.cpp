#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiImage.h"
#include "game/scene/Loading.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A loading screen over a temporary assets folder whose "GameDressUp" scene holds one marker.
class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("pavlette_loading_" + std::to_string(::getpid()));
        fs::create_directories(_dir / "Scenes");
        std::ofstream(_dir / "Scenes" / "GameDressUp.json") << R"({"objects": [{"name": "DressUpMarker"}]})";
        _oldAssets = Resources::AssetsDir();
        Resources::SetAssetsDir(_dir);
        game::Loading::loadReady = false;

        SceneObject* screen = world.CreateObject("LoadingScreen");
        // The bar outlives the loading scene here only so that the test can read it afterwards.
        SceneObject* barObject = world.CreateObject("Bar");
        world.DontDestroyOnLoad(barObject);
        bar = barObject->AddComponent<UiImage>();
        bar->type = ImageType::Filled;
        bar->SetFillAmount(0);
        loading = screen->AddComponent<game::Loading>();
        loading->fill = bar;
    }
    void TearDown() override {
        Resources::SetAssetsDir(_oldAssets);
        fs::remove_all(_dir);
        game::Loading::loadReady = false;
    }
    // Frames without game time until the background read has finished.
    // (The operation is held here: a loading screen that let the scene in early is gone by then.)
    void WaitUntilParsed() {
        std::shared_ptr<SceneLoadOperation> op = loading->operation;
        ASSERT_NE(op, nullptr);
        for (int i = 0; i < 5000 && op->Progress() < 0.9f && !op->IsDone(); ++i) {
            world.Step(0.0, 0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(op->IsDone()) << "the scene was let in before the bar was full";
        ASSERT_FLOAT_EQ(op->Progress(), 0.9f);
    }

    World world;
    UiImage* bar = nullptr;
    game::Loading* loading = nullptr;

private:
    fs::path _dir;
    fs::path _oldAssets;
};

TEST_F(LoadingTest, BarTakesFiveGameSecondsAndTheSceneActivatesOnlyWhenItIsFull) {
    world.Step(0.0, 0.0);  // Start: the background load begins
    WaitUntilParsed();
    ASSERT_EQ(world.Find("DressUpMarker"), nullptr);
    ASSERT_FLOAT_EQ(bar->FillAmount(), 0.f);

    // 0.625 s frames add exactly 1/8 each, so the eighth frame is the one at 5 s.
    for (int frame = 1; frame <= 7; ++frame) {
        world.Step(0.625, 0.625);
        EXPECT_FLOAT_EQ(bar->FillAmount(), frame * 0.125f) << "frame " << frame;
        EXPECT_FALSE(game::Loading::loadReady) << "frame " << frame;
        EXPECT_EQ(world.Find("DressUpMarker"), nullptr) << "frame " << frame;
        EXPECT_NE(world.Find("LoadingScreen"), nullptr) << "frame " << frame;
    }
    world.Step(0.625, 0.625);
    EXPECT_TRUE(game::Loading::loadReady);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.f);
    EXPECT_NE(world.Find("DressUpMarker"), nullptr);
    EXPECT_EQ(world.Find("LoadingScreen"), nullptr);
    EXPECT_EQ(world.ActiveSceneName(), "GameDressUp");

    world.Step(0.625, 0.625);
    EXPECT_TRUE(game::Loading::loadReady);  // stays set in the next scene
}

TEST_F(LoadingTest, TimeScaleZeroHoldsTheBar) {
    world.Step(0.0, 0.0);
    WaitUntilParsed();
    world.Step(1.0, 0.0);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.f);
    EXPECT_FALSE(game::Loading::loadReady);
}

TEST_F(LoadingTest, MissingBarIsReportedAndLoadingStillFinishesAfterFiveSeconds) {
    LogCapture log;
    loading->fill = nullptr;
    world.Step(0.0, 0.0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Loading: fill is not set on object LoadingScreen"));
    WaitUntilParsed();
    for (int frame = 1; frame <= 7; ++frame) world.Step(0.625, 0.625);
    EXPECT_FALSE(game::Loading::loadReady);
    world.Step(0.625, 0.625);
    EXPECT_TRUE(game::Loading::loadReady);
    EXPECT_NE(world.Find("DressUpMarker"), nullptr);
}

}  // namespace
