// The tint sliders on the dress-up screen: which worn item they colour, and what reopening keeps.
#include <gtest/gtest.h>

#include <array>

#include "DressUpScene.h"
#include "engine/ui/Slider.h"

namespace {

using dressup_test::DressUpFixture;
using dressup_test::DressUpOptions;
using engine::Color;

class TintPaletteTest : public DressUpFixture {
protected:
    void BuildWithSliders() {
        Build([](DressUpOptions& o) { o.itemsPerGroup = {3, 3, 3}; });
        engine::SceneObject* panel = tint->panel_sliders.Get();
        std::array<engine::Handle<engine::Slider>*, 3> fields{&tint->m_SliderHue, &tint->m_SliderSaturation,
                                                              &tint->m_SliderValue};
        for (std::size_t i = 0; i < fields.size(); ++i) {
            engine::SceneObject* o = world->CreateDormantObject("Slider" + std::to_string(i), panel, false);
            sliders[i] = o->AddComponent<engine::Slider>();
            *fields[i] = sliders[i];
        }
        world->Wake(*panel);
        Step();
    }
    void Wear(int group, int item) {
        Press(GroupButton(group));
        if (!Worn(group, item)) Press(ItemButton(item));
        ASSERT_TRUE(Worn(group, item));
    }
    void Slide(Color c) {
        sliders[0]->SetValue(c.r);
        sliders[1]->SetValue(c.g);
        sliders[2]->SetValue(c.b);
        Step();
    }
    Color SliderColor() const { return Color(sliders[0]->Value(), sliders[1]->Value(), sliders[2]->Value(), 1); }
    // The colour the doll shows for a worn item.
    Color Shown(int group, int item) const {
        game::EquippableItem* copy = screen->doll->DisplayedItemOf(Item(group, item));
        return copy ? copy->GetComponent<engine::SpriteRenderer>()->color : Color(-1, -1, -1, -1);
    }

    std::array<engine::Slider*, 3> sliders{};
};

// The item put on last is the doll's last child; the palette must still colour the item of the
// group the child is looking at.
TEST_F(TintPaletteTest, TheSlidersTintTheSelectedGroupsWornItemNotTheOnePutOnLast) {
    BuildWithSliders();
    struct Case {
        int group, item;
        Color tint;
    };
    const Case cases[] = {{0, 1, Color(2, 1, 0.5f, 1)}, {2, 2, Color(0, 2, 1, 1)}, {1, 0, Color(1, 0.25f, 2, 1)}};
    for (const Case& c : cases) Wear(c.group, c.item);
    Wear(2, 2);  // worn last: the doll's last child

    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        Press(GroupButton(c.group));
        tint->BtnChangeColor();
        ASSERT_EQ(tint->hue.Get(), screen->doll->DisplayedItemOf(Item(c.group, c.item))->GetSceneObject());
        Slide(c.tint);
        tint->BtnOk();
        Step();
        EXPECT_EQ(Shown(c.group, c.item), c.tint);
    }
    // Each item keeps its own colour once the palette has moved on.
    for (const Case& c : cases) EXPECT_EQ(Shown(c.group, c.item), c.tint) << c.group;
}

TEST_F(TintPaletteTest, ReopeningStartsFromTheItemsTintAndKeepsIt) {
    BuildWithSliders();
    Wear(1, 2);
    tint->BtnChangeColor();
    EXPECT_EQ(SliderColor(), Color(1, 1, 1, 1)) << "an untinted item starts unchanged";
    Slide(Color(2, 0.5f, 0, 1));
    tint->BtnOk();
    Step();

    tint->BtnChangeColor();
    EXPECT_EQ(SliderColor(), Color(2, 0.5f, 0, 1));
    Step();
    EXPECT_EQ(Shown(1, 2), Color(2, 0.5f, 0, 1)) << "reopening wiped the colour";
}

TEST_F(TintPaletteTest, AGroupWithNothingOnTintsNothing) {
    BuildWithSliders();
    Wear(0, 0);
    Wear(2, 1);
    Press(GroupButton(1));  // nothing of group 1 is worn
    tint->BtnChangeColor();
    EXPECT_EQ(tint->hue.Get(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ClorChange: the selected group has nothing on"));
    Slide(Color(0, 0, 0, 1));
    EXPECT_EQ(Shown(0, 0), Color::White());
    EXPECT_EQ(Shown(2, 1), Color::White());
}

}  // namespace
