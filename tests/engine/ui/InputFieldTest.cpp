/*
 * Checks an input field's focus, selection, editing and copying, together with the Text that
 * displays it. Pressing the field focuses it and selects everything; typing and Backspace then act
 * on that selection, and pressing elsewhere drops both focus and selection. Edits are made by
 * direct calls and once through a key fed to Input, which needs a world step to be read.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class InputFieldTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Keeps the tests off the system clipboard; TearDown switches this back.
        Clipboard::UseMemoryForTests(true);
        es = MakeEventSystem();
        Canvas* canvas = MakeCanvas("Canvas");
        UiImage* box = MakeImage("Field", canvas->GetSceneObject(), {100, 100, 400, 300});
        field = box->GetSceneObject()->AddComponent<InputField>();
        // The field is not handed this Text here, yet its contents are expected to appear in it.
        label = MakeRect("Label", box->GetSceneObject(), {5, 5, 390, 290})
                    ->GetSceneObject()
                    ->AddComponent<Text>();
        // Lets presses land on the field's own image instead of the label covering it.
        label->raycastTarget = false;
        MakeImage("Elsewhere", canvas->GetSceneObject(), {600, 100, 100, 100});
        // Counts change notifications, so tests can tell an edit from a call that had no effect.
        field->onValueChanged.AddListener([this] { ++changes; });
        world.Step(0.016);
    }
    void TearDown() override {
        Clipboard::UseMemoryForTests(false);
        UiFixture::TearDown();
    }
    void Click(Vector2 p) {
        es->ProcessPointer(Down(p));
        es->ProcessPointer(Up(p));
    }
    EventSystem* es = nullptr;
    InputField* field = nullptr;
    Text* label = nullptr;
    int changes = 0;
};

TEST_F(InputFieldTest, PressingSelectsAllAndCopyPutsTheSelectionOnTheClipboard) {
    field->readOnly = true;
    field->SetText("AppId = com.quillfable.pavlette\nversion = 1.0\n");
    EXPECT_EQ(label->text, field->GetText());
    EXPECT_FALSE(field->IsFocused());
    Click({200, 200});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(es->CurrentSelectedGameObject(), field->GetSceneObject());
    EXPECT_EQ(field->SelectedText(), field->GetText());
    EXPECT_TRUE(field->CopyToClipboard());
    EXPECT_EQ(Clipboard::GetText(), field->GetText());
    // The selection shows as a box behind the text, drawn first.
    UiDrawList items;
    label->BuildDrawItems(label->GetRectTransform().GetPlacement(), items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, UiDrawItem::Kind::Quad);
    EXPECT_EQ(items[0].color, field->selectionColor);
    // The text starts at the upper left, so the selection box must touch the label's top edge.
    EXPECT_EQ(items[0].rect.YMax(), label->GetRectTransform().GetWorldRect().YMax());  // upper-left text
    EXPECT_EQ(items[1].kind, UiDrawItem::Kind::Text);

    // Typing into a read-only field changes nothing.
    int before = changes;
    // The field still has the focus and a full selection, so `readOnly` alone has to stop both
    // calls.
    field->TypeText("x");
    field->Backspace();
    EXPECT_EQ(field->GetText(), "AppId = com.quillfable.pavlette\nversion = 1.0\n");
    EXPECT_EQ(changes, before);

    // Pressing something else takes the focus away.
    Click({650, 150});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(field->HasSelection());
    EXPECT_EQ(es->CurrentSelectedGameObject(), nullptr);
    // Cleared so that the single item expected below comes from this build alone.
    items.clear();
    label->BuildDrawItems(label->GetRectTransform().GetPlacement(), items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, UiDrawItem::Kind::Text);
}

TEST_F(InputFieldTest, TypingReplacesTheSelectionAndBackspaceRemovesWholeCharacters) {
    field->SetText("old");
    Click({200, 200});
    // The press selected "old", so the typed text replaces it. The ö takes two bytes, and the next
    // Backspace must remove both.
    field->TypeText("Gr\xC3\xB6");  // "Grö"
    EXPECT_EQ(field->GetText(), "Gr\xC3\xB6");
    field->Backspace();
    EXPECT_EQ(field->GetText(), "Gr");
    field->TypeText("\xE2\x80\x93");  // a dash, three bytes
    EXPECT_EQ(label->text, "Gr\xE2\x80\x93");
    // Backspace from the keyboard, read by the field while it has the focus.
    Input::BeginFrame();
    Input::FeedKey(Key::Backspace, true);
    world.Step(0.016);
    EXPECT_EQ(field->GetText(), "Gr");
    // Two insertions and two Backspaces make four changes; a lower bound leaves open whether
    // SetText counts as well.
    EXPECT_GE(changes, 4);
    // Without the focus it takes nothing.
    Click({650, 150});
    // The field lost the focus and its selection with the click, so the text must stay "Gr".
    field->TypeText("zz");
    EXPECT_EQ(field->GetText(), "Gr");
}

// The field is never pressed here, so it has neither focus nor selection when it copies.
TEST_F(InputFieldTest, CopyWithoutASelectionCopiesEverything) {
    field->SetText("all of it");
    EXPECT_TRUE(field->CopyToClipboard());
    EXPECT_EQ(Clipboard::GetText(), "all of it");
}

}  // namespace
