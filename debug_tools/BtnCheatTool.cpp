#include "debug_tools/BtnCheatTool.h"

#include "engine/core/SceneObject.h"

namespace debug_tools {

void BtnCheatTool::Reflect(engine::ClassBuilder<BtnCheatTool>& b) {
    b.Field("_text", &BtnCheatTool::_text, engine::Private)
        .Field("_cheatPanelId", &BtnCheatTool::_cheatPanelId, engine::Private | engine::NonSerialized);
}

void BtnCheatTool::Init(std::string cheatPanelId, ClickCallback clickCallback) {
    _cheatPanelId = std::move(cheatPanelId);
    _clickCallback = std::move(clickCallback);
    if (_text) _text->SetText(_cheatPanelId);
    GetSceneObject()->SetActive(true);
}

void BtnCheatTool::OnPointerClick(engine::PointerEventData&) {
    // A copy, so that the tool bar may destroy this button from inside the callback.
    if (ClickCallback callback = _clickCallback) callback(_cheatPanelId);
}

}  // namespace debug_tools
