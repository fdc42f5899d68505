#pragma once
// Application, device and screen facts in a read-only text field that testers can select and
// copy, and a button that wipes every preference.
#include <string>

#include "debug_tools/BaseCheatPanel.h"
#include "engine/core/Handle.h"
#include "engine/ui/InputField.h"

namespace debug_tools {

class GeneralCheatPanel : public BaseCheatPanel {
    ENGINE_CLASS(GeneralCheatPanel, BaseCheatPanel)
public:
    void OnEnable() override;

    // Deletes every preference of the application, the tool bar's own state included.
    void KillPrefs();

    // The facts as the panel shows them, one line each, every line ended by a line break.
    static std::string BuildAppInfo();

private:
    static void Reflect(engine::ClassBuilder<GeneralCheatPanel>& b);

    engine::Handle<engine::InputField> _appInfo;
};

}  // namespace debug_tools
