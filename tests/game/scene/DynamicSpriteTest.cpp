/*
 * Tests sprites that are loaded from a resource path at start and released on destruction,
 * together with the unloader that answers those releases. A destroyed sprite raises a static
 * request flag, and the unloader acts on it in a later frame once more than half a second of game
 * time has passed since its last unload. The fixture writes real pictures to a temporary resource
 * folder and replaces the unload function with a counter, so timing can be checked by counting.
 * These hooks are static and outlive a test, so they are reset around it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/scene/DynamicSprite.h"
#include "game/scene/DynamicUnloader.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A resource folder with one picture and a folder of two.
class DynamicSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from sharing, and
        // deleting, one folder.
        _root = fs::temp_directory_path() / ("pavlette_dynsprite_" + std::to_string(::getpid()));
        fs::create_directories(_root / "ItemSprites" / "Set");
        Image picture(4, 4, Color32{200, 10, 10, 255});
        ASSERT_TRUE(picture.SavePng(_root / "ItemSprites" / "hat.png"));
        ASSERT_TRUE(picture.SavePng(_root / "ItemSprites" / "Set" / "b.png"));
        // Saved after b.png on purpose: the folder case expects a, so the choice must follow the
        // name and not the order of writing.
        ASSERT_TRUE(picture.SavePng(_root / "ItemSprites" / "Set" / "a.png"));
        _oldRoot = Resources::Root();
        Resources::SetRoot(_root);
        // The instance and the flag are static, so what an earlier test left in them would
        // otherwise decide which unloader counts as the first and whether a request is already
        // pending.
        game::DynamicUnloader::_inst = nullptr;
        game::DynamicUnloader::needUnload = false;
        _realUnload = game::DynamicUnloader::unloadUnusedAssets;
        // The lambda captures this fixture, so TearDown has to put the real function back before
        // the fixture is gone.
        game::DynamicUnloader::unloadUnusedAssets = [this] { ++unloads; };
    }
    void TearDown() override {
        game::DynamicUnloader::unloadUnusedAssets = _realUnload;
        game::DynamicUnloader::needUnload = false;
        Resources::SetRoot(_oldRoot);
        fs::remove_all(_root);
    }
    // A DynamicSprite whose renderer sits on a child, as item art usually does.
    game::DynamicSprite* MakeSprite(const std::string& name, const std::string& path) {
        SceneObject* o = world.CreateObject(name);
        world.CreateObject("Art", o)->AddComponent<SpriteRenderer>();
        // The path may be set after the component is added, because it is not read until the start
        // in the next world step.
        auto* d = o->AddComponent<game::DynamicSprite>();
        d->texturePath = path;
        return d;
    }
    static SpriteRenderer* RendererOf(game::DynamicSprite* d) {
        return d->GetSceneObject()->GetComponentInChildren<SpriteRenderer>();
    }
    // Frames of `dt` game seconds up to game time `until`.
    void RunUntil(double until, double dt = 0.05) {
        while (Time::GameTime() < until - 1e-9) world.Step(dt);
    }
    // Tests that leave this out have nothing to answer a request, so needUnload stays raised and
    // can be checked directly.
    void MakeUnloader() { world.CreateObject("Unloader")->AddComponent<game::DynamicUnloader>(); }

    World world;
    LogCapture log;
    int unloads = 0;

private:
    fs::path _root;
    fs::path _oldRoot;
    std::function<void()> _realUnload;
};

TEST_F(DynamicSpriteTest, StartLoadsTheFirstSpriteAtTheConvertedPath) {
    struct Case {
        const char* texturePath;
        const char* loaded;  // resource path of the sprite put on the renderer; null: none
    };
    const Case cases[] = {
        {"Assets/Resources/ItemSprites/hat.png", "ItemSprites/hat"},
        {"Assets/Resources/ItemSprites/Set", "ItemSprites/Set/a"},  // a folder: its first picture
        {"", nullptr},
    };
    std::vector<game::DynamicSprite*> sprites;
    // The path also serves as the object's name. Sprites are pushed in the order of the cases, so
    // index i below refers to the same entry in both.
    for (const Case& c : cases) sprites.push_back(MakeSprite(c.texturePath, c.texturePath));
    world.Step(0.02);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        SpriteRenderer* r = RendererOf(sprites[i]);
        if (!cases[i].loaded) {
            EXPECT_EQ(r->sprite, nullptr) << cases[i].texturePath;
            continue;
        }
        ASSERT_NE(r->sprite, nullptr) << cases[i].texturePath;
        EXPECT_EQ(r->sprite->ResourcePath(), cases[i].loaded);
    }
    // An empty path counts as nothing to load: it leaves the renderer bare and must not log an
    // error.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(DynamicSpriteTest, MissingPictureIsReportedAndTheRendererKeepsItsSprite) {
    game::DynamicSprite* d = MakeSprite("Ghost", "Assets/Resources/ItemSprites/nothing.png");
    world.Step(0.02);
    // The message carries the converted path, without the folder prefix and the extension, since
    // that is what was looked up.
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "DynamicSprite on Ghost: no sprite at \"ItemSprites/nothing\""));
    EXPECT_EQ(RendererOf(d)->sprite, nullptr);
}

// The hidden sprite goes first because the flag is never lowered here; after the shown one is
// destroyed, the flag could no longer prove that a disabled renderer asks for nothing.
TEST_F(DynamicSpriteTest, DestructionClearsAnEnabledRendererAndAsksForAnUnload) {
    game::DynamicSprite* shown = MakeSprite("Shown", "Assets/Resources/ItemSprites/hat.png");
    game::DynamicSprite* hidden = MakeSprite("Hidden", "Assets/Resources/ItemSprites/hat.png");
    world.Step(0.02);
    SpriteRenderer* shownRenderer = RendererOf(shown);
    SpriteRenderer* hiddenRenderer = RendererOf(hidden);
    hiddenRenderer->SetEnabled(false);

    world.Destroy(hidden);  // only the component: its renderer stays
    world.Step(0.02);
    EXPECT_NE(hiddenRenderer->sprite, nullptr);
    EXPECT_FALSE(game::DynamicUnloader::needUnload);

    world.Destroy(shown);
    world.Step(0.02);
    EXPECT_EQ(shownRenderer->sprite, nullptr);
    EXPECT_TRUE(game::DynamicUnloader::needUnload);
}

TEST_F(DynamicSpriteTest, DestroyingTheWholeObjectAlsoAsksForAnUnload) {
    game::DynamicSprite* d = MakeSprite("Item", "Assets/Resources/ItemSprites/hat.png");
    world.Step(0.02);
    // The child with the renderer goes too, so just the request is checked; a renderer pointer
    // kept from before would dangle.
    world.Destroy(d->GetSceneObject());
    world.Step(0.02);
    EXPECT_TRUE(game::DynamicUnloader::needUnload);
}

// The first request comes long after time 0, so it is answered almost at once, by 1.1 s. That
// restarts the half second, and the second request has to wait until after 1.5 s.
TEST_F(DynamicSpriteTest, TwoDestructionsWithinATenthOfASecondCauseOneUnload) {
    MakeUnloader();
    game::DynamicSprite* first = MakeSprite("First", "Assets/Resources/ItemSprites/hat.png");
    game::DynamicSprite* second = MakeSprite("Second", "Assets/Resources/ItemSprites/Set");
    RunUntil(1.0);
    world.Destroy(first);
    RunUntil(1.05);
    world.Destroy(second);
    RunUntil(1.1);
    EXPECT_EQ(unloads, 1);
    // The second request waits for the half second since the last unload.
    RunUntil(1.5);
    EXPECT_EQ(unloads, 1);
    RunUntil(2.0);
    EXPECT_EQ(unloads, 2);
    RunUntil(4.0);
    EXPECT_EQ(unloads, 2);  // nothing more was asked for
}

TEST_F(DynamicSpriteTest, RequestsInsideOneHalfSecondShareOneUnload) {
    MakeUnloader();
    game::DynamicUnloader::ConfirmNeedUnload();
    RunUntil(0.6);
    ASSERT_EQ(unloads, 1);  // at about 0.55 s: the first moment more than half a second past 0
    // The four requests raise the same flag again and are not counted. With the last unload at
    // about 0.55 s, they wait until just past 1.05 s and then lead to a single unload, making two
    // in total.
    for (double at : {0.65, 0.7, 0.75, 0.8}) {
        RunUntil(at);
        game::DynamicUnloader::ConfirmNeedUnload();
    }
    RunUntil(1.05);
    EXPECT_EQ(unloads, 1);
    RunUntil(1.2);
    EXPECT_EQ(unloads, 2);
}

TEST_F(DynamicSpriteTest, TheFirstUnloaderSurvivesSceneChangesAndLaterOnesStayIdle) {
    MakeUnloader();
    world.Step(0.02);
    auto* first = game::DynamicUnloader::_inst.Get();
    ASSERT_NE(first, nullptr);
    // This loader replaces reading a scene file; it adds a second unloader to the new scene and
    // returns true to report success.
    world.SetSceneLoader([this](World& w, std::string_view) {
        w.CreateObject("Unloader2")->AddComponent<game::DynamicUnloader>();
        return true;
    });
    ASSERT_TRUE(world.LoadScene("Next"));
    world.Step(0.02);
    EXPECT_EQ(game::DynamicUnloader::_inst.Get(), first);
    EXPECT_NE(world.Find("Unloader"), nullptr);
    // The later unloader is not destroyed, it just does nothing, so both objects are expected to
    // exist.
    EXPECT_NE(world.Find("Unloader2"), nullptr);
    game::DynamicUnloader::ConfirmNeedUnload();
    // After two steps of 0.02 s the frames are 0.05 s long, so the first unload falls at about
    // 0.54 s. The next request is then held until after about 1.04 s, which lies between the
    // checks at 0.9 and 1.5.
    RunUntil(0.7);
    EXPECT_EQ(unloads, 1);
    // A copy with its own clock would answer this at once; the survivor waits its half second.
    game::DynamicUnloader::ConfirmNeedUnload();
    RunUntil(0.9);
    EXPECT_EQ(unloads, 1);
    RunUntil(1.5);
    EXPECT_EQ(unloads, 2);
}

TEST_F(DynamicSpriteTest, TheRealUnloadForgetsReleasedSprites) {
    // The counter is swapped for the real call here; TearDown still restores the function saved in
    // SetUp.
    game::DynamicUnloader::unloadUnusedAssets = [] { Sprite::UnloadUnused(); };
    MakeUnloader();
    game::DynamicSprite* d = MakeSprite("Item", "Assets/Resources/ItemSprites/hat.png");
    RunUntil(1.0);
    world.Destroy(d->GetSceneObject());
    RunUntil(1.2);
    // The call returns how many sprites it forgot, so 0 means that the unloader had already
    // dropped the picture of the destroyed item.
    EXPECT_EQ(Sprite::UnloadUnused(), 0);  // already forgotten by the unloader
}

}  // namespace
