/*
 * A single-line style of text editing: one byte string with a caret and a selection, mirrored into
 * a Text component. Typing and deleting need focus, which OnSelect and OnDeselect switch as the
 * EventSystem moves its selection. Edits go through Changed, which updates the shown text and the
 * highlight before telling listeners. Caret and selection are byte offsets into UTF-8 text, not
 * character counts.
 */
#include "engine/ui/InputField.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void InputField::Reflect(ClassBuilder<InputField>& b) {
    b.Field("text", &InputField::_text, CanBeEmpty)
        .Field("textComponent", &InputField::textComponent, CanBeNull)
        .Field("readOnly", &InputField::readOnly)
        .Field("selectionColor", &InputField::selectionColor, CanBeZero)
        .Field("onValueChanged", &InputField::onValueChanged, CanBeEmpty);
}

Text* InputField::TextComponent() const {
    if (Text* t = textComponent.Get()) return t;
    return GetSceneObject()->GetComponentInChildren<Text>(true);
}

void InputField::Start() {
    // Shows the loaded text without raising onValueChanged.
    if (Text* t = TextComponent()) t->text = _text;
}

void InputField::Update() {
    if (!_focused) return;
    // Input has no Control key yet; the window's modifier state stands in for it.
    bool control = Clipboard::ShortcutKeyHeld();
    // Select-all is handled before copy, so both in one frame copy the whole text.
    if (control && Input::GetKeyDown(Key::A)) SelectAll();
    if (control && Input::GetKeyDown(Key::C)) CopyToClipboard();
    if (Input::GetKeyDown(Key::Backspace)) Backspace();
}

void InputField::SetText(std::string text) {
    // Equal text raises no event, which also ends the recursion when an onValueChanged listener
    // sets the same text again. readOnly is not checked here: it stops typing and deleting, not
    // code.
    if (text == _text) return;
    _text = std::move(text);
    _caret = _text.size();
    ClearSelection();
    Changed();
}

void InputField::Changed() {
    if (Text* t = TextComponent()) t->text = _text;
    ShowSelection();
    onValueChanged.Invoke();
}

void InputField::ShowSelection() {
    // The whole text is the only selection a field makes, so the text's box shows it.
    if (Text* t = TextComponent())
        t->SetHighlight(_focused && HasSelection() ? std::optional<Color>(selectionColor) : std::nullopt);
}

void InputField::SelectAll() {
    _selectionStart = 0;
    _selectionEnd = _text.size();
    _caret = _text.size();
    ShowSelection();
}

void InputField::ClearSelection() {
    _selectionStart = _selectionEnd = 0;
    ShowSelection();
}

std::string InputField::SelectedText() const {
    // Guards against a selection that reaches past the end of the text, since substr throws when
    // its start is out of range.
    if (!HasSelection() || _selectionEnd > _text.size()) return {};
    return _text.substr(_selectionStart, _selectionEnd - _selectionStart);
}

bool InputField::CopyToClipboard() const {
    // Without a selection the whole text is copied. Neither focus nor readOnly matters here.
    return Clipboard::SetText(HasSelection() ? SelectedText() : _text);
}

void InputField::TypeText(const std::string& utf8) {
    if (readOnly || !_focused || utf8.empty()) return;
    if (HasSelection()) {
        _text.erase(_selectionStart, _selectionEnd - _selectionStart);
        // Taken before ClearSelection resets the start to 0. Typing "x" over a fully selected
        // "abc" leaves "x" with the caret at 1.
        _caret = _selectionStart;
        ClearSelection();
    }
    // The caret is clamped because insert throws for a position beyond the end.
    _caret = std::min(_caret, _text.size());
    _text.insert(_caret, utf8);
    _caret += utf8.size();
    Changed();
}

void InputField::Backspace() {
    if (readOnly || !_focused) return;
    if (HasSelection()) {
        _text.erase(_selectionStart, _selectionEnd - _selectionStart);
        _caret = _selectionStart;
        ClearSelection();
        Changed();
        return;
    }
    _caret = std::min(_caret, _text.size());
    if (_caret == 0) return;
    // Back over one UTF-8 character: continuation bytes are 10xxxxxx.
    std::size_t start = _caret - 1;
    while (start > 0 && (static_cast<unsigned char>(_text[start]) & 0xC0) == 0x80) --start;
    // For "a" followed by a two-byte character the caret is at 3; the scan stops at 1, two bytes
    // go, and the caret ends at 1.
    _text.erase(start, _caret - start);
    _caret = start;
    Changed();
}

void InputField::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (!IsInteractable()) return;
    if (EventSystem* es = EventSystem::Current())
        es->SetSelectedGameObject(GetSceneObject());
    else
        OnSelect();
}

void InputField::OnSelect() {
    _focused = true;
    SelectAll();
}

void InputField::OnDeselect() {
    // Focus is dropped first, so the highlight update inside ClearSelection already sees an
    // unfocused field.
    _focused = false;
    ClearSelection();
    ShowSelection();
}

}  // namespace engine
