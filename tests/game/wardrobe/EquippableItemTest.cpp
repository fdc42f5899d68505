#include <memory>

#include "WardrobeScene.h"
#include "engine/render/Image.h"
#include "engine/scene2d/SpriteRenderer.h"

using namespace engine;
using namespace game;

namespace {

class EquippableItemTest : public wardrobe_test::WardrobeTest {
protected:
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
             part->SetActive(false);
         },
         first, Color::White()},
        {"renderer without a sprite",
         [&](EquippableItem& item) { AddRenderer(item.GetSceneObject(), nullptr); }, nullptr, Color::White()},
        {"neither icon sprite nor renderer", [](EquippableItem&) {}, presetSprite, presetColor},
    };
    for (const Case& c : cases) {
        SceneObject* o = world.CreateObject(c.what, world.Find("Tops"));
        auto* item = o->AddComponent<EquippableItem>();
        item->neededSlots = {Slot::Watch};
        c.build(*item);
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
    SpriteRenderer* templateRenderer = AddRenderer(button, NewSprite());
    doll->EquipItem(shirt);
    EquippableItem* copy = doll->DisplayedItemOf(shirt);
    ASSERT_NE(copy, nullptr);
    auto* copyRenderer =
        copy->GetTransform().Find("Sleeve/Cuff/Button")->GetSceneObject()->GetComponent<SpriteRenderer>();
    ASSERT_NE(copyRenderer, nullptr);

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
