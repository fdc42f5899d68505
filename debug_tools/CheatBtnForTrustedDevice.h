#pragma once
// An invisible screen area that toggles the debug tool bar after six clicks, on trusted devices only.
#include <cstdint>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace debug_tools {

class CheatService;

class CheatBtnForTrustedDevice : public engine::Component, public engine::IPointerClickHandler {
    ENGINE_CLASS(CheatBtnForTrustedDevice, engine::Component)
public:
    // The click after this many toggles the tool bar.
    static constexpr std::int32_t CLICKS_MAX_COUNT = 5;

    void Start() override;
    void OnPointerClick(engine::PointerEventData& event) override;

    bool IsSupported() const { return _isSupported; }
    std::int32_t ClicksCount() const { return _clicksCount; }

private:
    static void Reflect(engine::ClassBuilder<CheatBtnForTrustedDevice>& b);

    CheatService* _cheatService = nullptr;  // injected
    std::int32_t _clicksCount = 0;
    bool _isSupported = false;
};

}  // namespace debug_tools
