#pragma once
// A text field: shows `text` through its Text component, takes the selection when pressed
// (selecting all of it), and copies the selection to the clipboard on Ctrl+C. Unless readOnly it
// also takes typed text (TypeText, fed by the window layer) and Backspace.
#include <string>

#include "engine/core/ActionEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
    ENGINE_CLASS(InputField, Selectable)
public:
    Handle<Text> textComponent;  // shows the text; null: the first Text below the field
    bool readOnly = false;
    Color selectionColor{0.66f, 0.81f, 1.f, 0.75f};
    ActionEvent onValueChanged;  // after the text changed by typing or SetText

    void Start() override;
    void Update() override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    bool IsFocused() const { return _focused; }
    // The Text showing the field: textComponent, else the first Text below the field.
    Text* TextComponent() const;

    void SelectAll();
    void ClearSelection();
    bool HasSelection() const { return _selectionEnd > _selectionStart; }
    std::string SelectedText() const;
    // Copies the selection (all of the text when nothing is selected); false when the clipboard refused.
    bool CopyToClipboard() const;
    // Inserts UTF-8 text at the caret, replacing the selection; ignored when readOnly or unfocused.
    void TypeText(const std::string& utf8);
    // Deletes the selection, or the character before the caret.
    void Backspace();

    void OnPointerDown(PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    static void Reflect(ClassBuilder<InputField>& b);
    void Changed();
    void ShowSelection();

    std::string _text;
    bool _focused = false;
    std::size_t _selectionStart = 0;  // byte offsets into _text, on character boundaries
    std::size_t _selectionEnd = 0;
    std::size_t _caret = 0;
};

}  // namespace engine
