/*
 * Counts clicks and toggles the cheat service on every sixth, provided the device check made once
 * in Start gave true.
 */
#include "debug_tools/CheatBtnForTrustedDevice.h"

#include <exception>

#include "debug_tools/CheatService.h"
#include "debug_tools/TrustedDevicesData.h"
#include "engine/log/Log.h"

namespace debug_tools {

void CheatBtnForTrustedDevice::Reflect(engine::ClassBuilder<CheatBtnForTrustedDevice>& b) {
    b.Field("_clicksCount", &CheatBtnForTrustedDevice::_clicksCount, engine::Private | engine::NonSerialized)
        .Field("_isSupported", &CheatBtnForTrustedDevice::_isSupported, engine::Private | engine::NonSerialized)
        .Inject("_cheatService", &CheatBtnForTrustedDevice::_cheatService);
}

void CheatBtnForTrustedDevice::Start() {
    try {
        _isSupported = TrustedDevicesData::IsThisDeviceTrusted();
    } catch (const std::exception&) {
        engine::Log::Warning(CheatService::DEVICE_NOT_RECOGNIZED);
        // A check that throws counts as a "no", so clicks stay ignored.
        _isSupported = false;
    }
}

void CheatBtnForTrustedDevice::OnPointerClick(engine::PointerEventData&) {
    if (!_isSupported) return;
    // With a maximum of 5, clicks one to five return here; the sixth makes the counter 6, passes,
    // and starts the count again from 0.
    if (++_clicksCount < CLICKS_MAX_COUNT + 1) return;
    _clicksCount = 0;
    if (_cheatService) _cheatService->Toggle();
}

}  // namespace debug_tools
