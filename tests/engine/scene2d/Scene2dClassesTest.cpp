/*
 * Builds worlds from scene JSON and checks that component fields, a sprite reference and collider
 * shapes arrive as written, then that a save and a second build keep them. The fixture writes one
 * small sprite into a temporary folder and makes that the resource root, so the sprite paths in
 * the JSON resolve there. Building and waking are separate steps: the main camera and the
 * colliders answer global queries once their root object is woken. A sprite path with no file
 * behind it leaves the field null and logs an error, while the load still succeeds.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "Scene2dTestSupport.h"
#include "engine/core/SceneFile.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene2d/BoxCollider2D.h"
#include "engine/scene2d/CircleCollider2D.h"
#include "engine/scene2d/Physics2D.h"
#include "engine/scene2d/PolygonCollider2D.h"
#include "engine/scene2d/SpriteRenderer.h"

using namespace engine;

namespace {

// With hat at (2, 0), the box covers x 1 to 3 and y 0.75 to 1.25, and the polygon's corners land
// on (8, 5), (9, 5) and (8, 6), since its offset adds another 1 to x.
const char* SCENE = R"({
  "objects": [
    { "id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
      "components": [ { "id": 2, "type": "Camera",
                        "fields": { "orthographicSize": 4, "backgroundColor": [0.5, 0.25, 0, 1] } } ] },
    { "id": 3, "name": "hat", "position": [2, 0, 0],
      "components": [
        { "id": 4, "type": "SpriteRenderer",
          "fields": { "sprite": {"resource": "Sprites/dot"}, "color": [1, 0.5, 0.5, 1], "sortingOrder": -3,
                      "sortingLayerName": "Items", "flipX": true, "flipY": false } },
        { "id": 5, "type": "BoxCollider2D", "fields": { "size": [2, 0.5], "offset": [0, 1] } },
        { "id": 6, "type": "CircleCollider2D", "enabled": false, "fields": { "radius": 3 } },
        { "id": 7, "type": "PolygonCollider2D", "fields": { "points": [[5, 5], [6, 5], [5, 6]], "offset": [1, 0] } } ] }
  ]
})";

class Scene2dClassesTest : public scene2d_test::Scene2dTest {
protected:
    void SetUp() override {
        Scene2dTest::SetUp();
        previousRoot = Resources::Root();
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() / ("pavlette_scene2d_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Sprites");
        // A failed assertion leaves SetUp here, but TearDown still runs; previousRoot is already
        // stored by then, so the restore stays correct.
        ASSERT_TRUE(Image(8, 4, {255, 255, 255, 255}).SavePng(root / "Sprites" / "dot.png"));
        Resources::SetRoot(root);
    }
    void TearDown() override {
        // The root is put back before the folder goes, so Resources doesn't point at a deleted
        // directory. The error_code overload below reports a failed removal without throwing,
        // which lets the base TearDown run.
        Resources::SetRoot(previousRoot);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        Scene2dTest::TearDown();
    }
    std::filesystem::path previousRoot, root;
};

TEST_F(Scene2dClassesTest, SceneFilesSetEveryFieldAndCollidersWorkAfterWaking) {
    LogCapture log;
    SceneLoadResult loaded = SceneFile::Build(world, SCENE, "Scenes/Test.json", false);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Not woken yet: no camera is main and no collider is in the queries.
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_TRUE(Physics2D::OverlapPointAll({2, 1}).empty());
    for (SceneObject* r : loaded.roots) world.Wake(*r);

    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4);
    EXPECT_EQ(camera->backgroundColor, Color(0.5f, 0.25f, 0, 1));

    SceneObject* hat = world.Find("hat");
    ASSERT_NE(hat, nullptr);
    auto* sprite = hat->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->sprite, nullptr);
    EXPECT_EQ(sprite->sprite->ResourcePath(), "Sprites/dot");
    EXPECT_EQ(sprite->color, Color(1, 0.5f, 0.5f, 1));
    EXPECT_EQ(sprite->sortingOrder, -3);
    EXPECT_EQ(sprite->sortingLayerName, "Items");
    EXPECT_TRUE(sprite->flipX);
    EXPECT_FALSE(sprite->flipY);

    auto* box = hat->GetComponent<BoxCollider2D>();
    auto* polygon = hat->GetComponent<PolygonCollider2D>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(box->Size(), Vector2(2, 0.5f));
    EXPECT_EQ(box->Offset(), Vector2(0, 1));
    EXPECT_FALSE(hat->GetComponent<CircleCollider2D>()->Enabled());
    EXPECT_FLOAT_EQ(hat->GetComponent<CircleCollider2D>()->Radius(), 3);
    EXPECT_EQ(polygon->Points(), (std::vector<Vector2>{{5, 5}, {6, 5}, {5, 6}}));

    // The point is also about 1.5 from hat's position, within the disabled circle's radius of 3,
    // so the one-element result shows too that disabled colliders are left out.
    EXPECT_EQ(Physics2D::OverlapPointAll({2.9f, 1.2f}), std::vector<Collider2D*>{box});
    // Less position and offset this is (5.2, 5.2), inside the slanted edge where x + y = 11.
    EXPECT_EQ(Physics2D::OverlapPointAll({8.2f, 5.2f}), std::vector<Collider2D*>{polygon});
    EXPECT_TRUE(Physics2D::OverlapPointAll({2, -2}).empty());  // only the disabled circle is there

    // Saved and built again, the values survive.
    nlohmann::json saved = SceneFile::Save(world, loaded.roots);
    World again;
    SceneLoadResult reloaded = SceneFile::BuildFromJson(again, saved, "saved", false);
    ASSERT_TRUE(reloaded.ok) << reloaded.error;
    auto* copy = again.Find("hat")->GetComponent<SpriteRenderer>();
    // Compares pointers, not pixels: both builds must end up sharing one sprite object for the
    // same resource path.
    EXPECT_EQ(copy->sprite, sprite->sprite);
    EXPECT_EQ(copy->sortingLayerName, "Items");
    EXPECT_EQ(again.Find("hat")->GetComponent<PolygonCollider2D>()->Offset(), Vector2(1, 0));
}

TEST_F(Scene2dClassesTest, AMissingSpriteIsReportedAndLeftEmpty) {
    LogCapture log;
    const char* scene = R"({ "objects": [ { "id": 1, "name": "ghost", "components": [
        { "id": 2, "type": "SpriteRenderer", "fields": { "sprite": {"resource": "Sprites/none"} } } ] } ] })";
    SceneLoadResult loaded = SceneFile::Build(world, scene, "Scenes/Ghost.json", false);
    ASSERT_TRUE(loaded.ok);
    // Fatal, because the next line indexes the first root.
    ASSERT_EQ(loaded.roots.size(), 1u);
    auto* r = loaded.roots[0]->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sprite, nullptr);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Sprites/none"));
}

}  // namespace
