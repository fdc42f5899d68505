/*
 * Checks how a wearable item picks its icon, how a sprite is traced back to the item it belongs
 * to, and whether the shipped item templates have tap boxes the size of their pictures. The first
 * three tests build objects in the catalogue world of WardrobeTest. The last has a world of its
 * own and reads the template files from the assets folder, so its result depends on the data as
 * well as the code.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "WardrobeScene.h"
#include "engine/EngineClasses.h"
#include "engine/core/SceneFile.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/resources/Resources.h"
#include "engine/scene2d/BoxCollider2D.h"
#include "engine/scene2d/SpriteRenderer.h"

using namespace engine;
using namespace game;

namespace {

class EquippableItemTest : public wardrobe_test::WardrobeTest {
protected:
    // The tests compare sprites by pointer, so each call builds a new image and sprite.
    static std::shared_ptr<Sprite> NewSprite() {
        return Sprite::FromImage(std::make_shared<const Image>(2, 2));
    }
    SpriteRenderer* AddRenderer(SceneObject* o, std::shared_ptr<Sprite> sprite) {
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        r->color = Color(1, 0, 0, 0.5f);  // never handed out as the icon's colour
        return r;
    }
};

TEST_F(EquippableItemTest, GetIconPrefersTheIconSpriteThenTheFirstRendererElseKeepsThePresets) {
    // These go into GetIcon's two in-out arguments. The colour matches no other in the table, so a
    // result equal to it shows that the call left the argument alone.
    const auto presetSprite = NewSprite();
    const Color presetColor(0.1f, 0.2f, 0.3f, 0.4f);
    const auto icon = NewSprite();
    const auto first = NewSprite();
    const auto second = NewSprite();
    const Color tint(0.5f, 0.25f, 0, 0.75f);

    struct Case {
        const char* what;
        std::function<void(EquippableItem&)> build;
        std::shared_ptr<Sprite> sprite;
        Color color;
    };
    const std::vector<Case> cases = {
        {"icon sprite set, a renderer too",
         [&](EquippableItem& item) {
             item.iconSprite = icon;
             item.iconColor = tint;
             AddRenderer(item.GetSceneObject(), first);
         },
         icon, tint},
        {"renderer on the item's object",
         [&](EquippableItem& item) { AddRenderer(item.GetSceneObject(), first); }, first, Color::White()},
        {"first renderer below, depth first",
         [&](EquippableItem& item) {
             // The renderer under a/deep sits two levels down and the one on b only one, but a
             // comes before b. A search level by level would return the second sprite; depth first
             // returns the first.
             SceneObject* a = world.CreateObject("a", item.GetSceneObject());
             SceneObject* deep = world.CreateObject("deep", a);
             AddRenderer(deep, first);
             AddRenderer(world.CreateObject("b", item.GetSceneObject()), second);
         },
         first, Color::White()},
        {"renderer on an inactive part",
         [&](EquippableItem& item) {
             SceneObject* part = world.CreateObject("part", item.GetSceneObject());
             AddRenderer(part, first);
             // Switched off only after the renderer is in place: an inactive part still counts in
             // the search.
             part->SetActive(false);
         },
         first, Color::White()},
        {"renderer without a sprite",
         [&](EquippableItem& item) { AddRenderer(item.GetSceneObject(), nullptr); }, nullptr, Color::White()},
        {"neither icon sprite nor renderer", [](EquippableItem&) {}, presetSprite, presetColor},
    };
    for (const Case& c : cases) {
        // Each case gets an object of its own, so renderers added by an earlier case are not below
        // the item being asked.
        SceneObject* o = world.CreateObject(c.what, world.Find("Tops"));
        auto* item = o->AddComponent<EquippableItem>();
        item->neededSlots = {Slot::Watch};
        c.build(*item);
        // Reset on every round because GetIcon writes through both arguments. A renderer without a
        // sprite must turn the presets into null and white, while an item with no renderer leaves
        // both alone.
        std::shared_ptr<Sprite> sprite = presetSprite;
        Color color = presetColor;
        item->GetIcon(sprite, color);
        EXPECT_EQ(sprite, c.sprite) << c.what;
        EXPECT_EQ(color, c.color) << c.what;
    }
}

TEST_F(EquippableItemTest, ASpriteDeepInALiveCopyBelongsToTheCopysItemNotTheTemplate) {
    EquippableItem* shirt = Item("Shirt");
    SceneObject* button = shirt->GetTransform().Find("Sleeve/Cuff/Button")->GetSceneObject();
    // The renderer has to be there before EquipItem, as the copy is made from the template at that
    // moment.
    SpriteRenderer* templateRenderer = AddRenderer(button, NewSprite());
    doll->EquipItem(shirt);
    EquippableItem* copy = doll->DisplayedItemOf(shirt);
    ASSERT_NE(copy, nullptr);
    auto* copyRenderer =
        copy->GetTransform().Find("Sleeve/Cuff/Button")->GetSceneObject()->GetComponent<SpriteRenderer>();
    ASSERT_NE(copyRenderer, nullptr);

    // The copy carries its own EquippableItem at its root, so the walk up from Button ends there
    // and not at the shirt in the catalogue.
    EXPECT_EQ(EquippableItem::GetEquippableItemToWhichSpriteBelongs(copyRenderer), copy);
    EXPECT_EQ(EquippableItem::GetEquippableItemToWhichSpriteBelongs(templateRenderer), shirt);
    EXPECT_TRUE(
        doll->HasDisplayedItemEquipped(EquippableItem::GetEquippableItemToWhichSpriteBelongs(copyRenderer)));
    EXPECT_FALSE(doll->HasDisplayedItemEquipped(
        EquippableItem::GetEquippableItemToWhichSpriteBelongs(templateRenderer)));
}

TEST_F(EquippableItemTest, TheNearestItemUpTheChainWinsAndNoneGivesNull) {
    SceneObject* outer = world.CreateObject("outer");
    auto* outerItem = outer->AddComponent<EquippableItem>();
    SceneObject* inner = world.CreateObject("inner", outer);
    auto* innerItem = inner->AddComponent<EquippableItem>();
    SpriteRenderer* onInner = AddRenderer(inner, NewSprite());
    SpriteRenderer* belowInner = AddRenderer(world.CreateObject("leaf", inner), NewSprite());
    SpriteRenderer* onOuter = AddRenderer(outer, NewSprite());
    SpriteRenderer* loose = AddRenderer(world.CreateObject("loose"), NewSprite());

    EXPECT_EQ(EquippableItem::GetEquippableItemToWhichSpriteBelongs(onInner), innerItem);
    EXPECT_EQ(EquippableItem::GetEquippableItemToWhichSpriteBelongs(belowInner), innerItem);
    EXPECT_EQ(EquippableItem::GetEquippableItemToWhichSpriteBelongs(onOuter), outerItem);
    EXPECT_EQ(EquippableItem::GetEquippableItemToWhichSpriteBelongs(loose), nullptr);
    EXPECT_EQ(EquippableItem::GetEquippableItemToWhichSpriteBelongs(nullptr), nullptr);
}

}  // namespace

namespace {

// A tap on a worn item finds it through its box: every shipped item's box is its picture's outline,
// so a tap beside a garment goes through to what is under it and a tap on its edge is not lost.
TEST(ShippedItemTemplates, EachBoxIsThePictureOutline) {
    engine::RegisterEngineClasses();
    game::RegisterGameClasses();
    engine::LogCapture log;
    engine::World world;
    int checked = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::Resources::AssetsDir() / "Resources" / "Templates" / "Items")) {
        if (entry.path().extension() != ".json") continue;
        // Turns a file such as Hat.json into Templates/Items/Hat, a path below Resources without
        // its extension.
        const std::string path = "Templates/Items/" + entry.path().stem().string();
        SCOPED_TRACE(path);
        SceneObject* item = SceneFile::LoadTemplate(world, path);
        ASSERT_NE(item, nullptr);
        auto* picture = item->GetComponent<SpriteRenderer>();
        auto* box = item->GetComponent<BoxCollider2D>();
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(picture->sprite, nullptr);
        EXPECT_NEAR(box->Size().x, picture->sprite->WorldSize().x, 1e-4f);
        EXPECT_NEAR(box->Size().y, picture->sprite->WorldSize().y, 1e-4f);
        ++checked;
    }
    // With few or no files the loop would pass without checking much, so a minimum count is
    // demanded.
    EXPECT_GE(checked, 40);
    // A template can load and still have logged an error; the capture was opened before the loop
    // to catch that.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
