#pragma once
// Every ad adapter in use, per format, coloured by its state, with buttons that show or hide an
// ad from that one adapter directly (past the service's priorities, pauses and cooldowns).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ads/contracts/AdsType.h"
#include "debug_tools/BaseCheatPanel.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

namespace ads {
class IAdsDebugInfo;
class IAdsImplementation;
}  // namespace ads

namespace debug_tools {

class AdsBtn;

class AdsCheatPanel : public BaseCheatPanel {
    ENGINE_CLASS(AdsCheatPanel, BaseCheatPanel)
public:
    // Seconds of real time between colour refreshes.
    static constexpr double UPDATE_PERIOD = 0.1;
    static constexpr std::string_view APP_OPEN_MESSAGE = "You can't call AppOpen from AdsService";
    // Shown and logged when the build's ads service offers no view of its adapters.
    static constexpr std::string_view NO_ADS_SERVICE = "no ads service to show";

    AdsCheatPanel();

    void Start() override;
    void UpdateButtons();
    void AdsBtnClickHandler(ads::AdsType adsType, const std::string& implId);

    // The buttons per format, in the panel's order; destroyed buttons read as null.
    const std::map<ads::AdsType, std::vector<engine::Handle<AdsBtn>>>& Buttons() const { return _buttons; }
    // 0 ready, 1 on screen, 2 not ready.
    engine::Color StateColor(std::int32_t state) const { return _stateColors.at(state); }

private:
    static void Reflect(engine::ClassBuilder<AdsCheatPanel>& b);
    engine::Routine UpdateLoop();
    ads::IAdsImplementation* FindTracked(const std::string& implId) const;

    ads::IAdsDebugInfo* _adsDebugInfo = nullptr;  // injected
    engine::Handle<AdsBtn> _adsBtn;
    engine::Handle<engine::Text> _separator;
    engine::Handle<engine::Text> _implInfo;
    std::map<std::int32_t, engine::Color> _stateColors;
    std::map<ads::AdsType, std::vector<engine::Handle<AdsBtn>>> _buttons;
};

}  // namespace debug_tools
