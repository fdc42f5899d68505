/*
 * Collects draw commands and works out button clicks without keeping any button objects. RunPass
 * stores the pointer, restarts the control numbering and runs the callbacks; their Button calls
 * compare the pointer with hotControl, which lasts from the press to the release across passes.
 * TakeCommands then hands over the list. All of it shares the one static GuiState.
 */
#include "engine/ui/ImmediateGui.h"

#include <map>
#include <utility>

namespace engine {
namespace {

struct GuiState {
    std::vector<GuiCommand> commands;
    std::map<int, std::function<void()>> callbacks;
    int nextCallbackId = 1;
    GuiPointer pointer;
    int nextControlId = 0;  // buttons are known by their call order within a pass
    int hotControl = -1;    // the button the current press began on
};

GuiState& State() {
    static GuiState state;
    return state;
}

}  // namespace

GuiStyle ImmediateGui::LabelStyle() {
    return GuiStyle{};
}

GuiStyle ImmediateGui::BoxStyle() {
    GuiStyle s;
    s.alignment = TextAnchor::UpperCenter;
    s.background = {0.1f, 0.1f, 0.1f, 0.8f};
    s.paddingLeft = s.paddingRight = s.paddingTop = s.paddingBottom = 4;
    s.margin = 4;
    return s;
}

GuiStyle ImmediateGui::ButtonStyle() {
    GuiStyle s = BoxStyle();
    s.alignment = TextAnchor::MiddleCenter;
    s.background = {0.25f, 0.25f, 0.25f, 0.9f};
    s.pressedBackground = {0.45f, 0.45f, 0.45f, 0.9f};
    return s;
}

void ImmediateGui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    State().commands.push_back({rect, std::string(text), style, false});
}

void ImmediateGui::Box(const Rect& rect, std::string_view text, const GuiStyle& style) {
    Label(rect, text, style);
}

bool ImmediateGui::Button(const Rect& rect, std::string_view text, const GuiStyle& style) {
    GuiState& s = State();
    // The number is taken on each call, hit or not. Callbacks must therefore make the same Button
    // calls in the same order while a press is held, or hotControl will point at another button.
    int id = s.nextControlId++;
    bool inside = rect.Contains(s.pointer.position);
    bool clicked = false;
    // Where buttons overlap, the one called last takes the press.
    if (s.pointer.pressed && inside) s.hotControl = id;
    if (s.pointer.released && s.hotControl == id) clicked = inside;
    bool held = inside && s.hotControl == id && (s.pointer.held || s.pointer.pressed) && !s.pointer.released;
    s.commands.push_back({rect, std::string(text), style, held});
    return clicked;
}

int ImmediateGui::AddGuiCallback(std::function<void()> callback) {
    // Real ids start at 1, which leaves 0 to mean that nothing was added.
    if (!callback) return 0;
    int id = State().nextCallbackId++;
    State().callbacks.emplace(id, std::move(callback));
    return id;
}

void ImmediateGui::RemoveGuiCallback(int id) {
    State().callbacks.erase(id);
}

void ImmediateGui::RunPass(const GuiPointer& pointer) {
    GuiState& s = State();
    s.pointer = pointer;
    s.nextControlId = 0;
    // By id, so a callback may add or remove callbacks while the pass runs.
    std::vector<int> ids;
    for (const auto& [id, cb] : s.callbacks) ids.push_back(id);
    for (int id : ids) {
        auto it = s.callbacks.find(id);
        if (it == s.callbacks.end()) continue;
        // Runs a copy, so a callback can remove itself without destroying the function being
        // executed.
        std::function<void()> cb = it->second;
        cb();
    }
    // Only after the callbacks, since Button still needs hotControl to recognise the release.
    if (pointer.released || (!pointer.held && !pointer.pressed)) s.hotControl = -1;
}

std::vector<GuiCommand> ImmediateGui::TakeCommands() {
    return std::exchange(State().commands, {});
}

void ImmediateGui::Reset() {
    State() = GuiState{};
}

}  // namespace engine
