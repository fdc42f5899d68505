#pragma once
// One button of the debug tool bar; a click hands its panel id to the tool bar.
#include <functional>
#include <string>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"

namespace debug_tools {

class BtnCheatTool : public engine::Component, public engine::IPointerClickHandler {
    ENGINE_CLASS(BtnCheatTool, engine::Component)
public:
    using ClickCallback = std::function<void(const std::string& cheatPanelId)>;

    // Stores both, shows the id as the label and activates the button.
    void Init(std::string cheatPanelId, ClickCallback clickCallback);
    const std::string& CheatPanelId() const { return _cheatPanelId; }

    void OnPointerClick(engine::PointerEventData& event) override;

private:
    static void Reflect(engine::ClassBuilder<BtnCheatTool>& b);

    engine::Handle<engine::Text> _text;  // the label
    std::string _cheatPanelId;
    ClickCallback _clickCallback;
};

}  // namespace debug_tools
