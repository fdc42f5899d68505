#pragma once
// Base of every debug panel. Panels are templates in the "CheatPanels" resource folder, created
// through the container by the tool bar, which destroys the open one before opening the next.
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"

namespace debug_tools {

class BaseCheatPanel : public engine::Component {
    ENGINE_CLASS(BaseCheatPanel, engine::Component)
public:
    // Activate / deactivate the panel's object; Close is the panel's own close button.
    virtual void Open();
    virtual void Close();

private:
    static void Reflect(engine::ClassBuilder<BaseCheatPanel>& b);
};

}  // namespace debug_tools
