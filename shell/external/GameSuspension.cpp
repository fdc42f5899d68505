/*
 * Sets time scale and master volume to zero when the holder list gets its first entry. That first
 * Hold saves both values, and the last Release, ReleaseAll or the destructor writes them back.
 */
#include "shell/external/GameSuspension.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

namespace shell {

GameSuspension::~GameSuspension() { ReleaseAll(); }

bool GameSuspension::IsHeldBy(Holder holder) const {
    return std::find(_holders.begin(), _holders.end(), holder) != _holders.end();
}

void GameSuspension::Hold(Holder holder) {
    if (IsHeldBy(holder)) return;
    // Only the first holder saves; a second would record the zeros set here, and the last release
    // would then restore silence and stopped time.
    if (_holders.empty()) {
        _timeScaleBefore = engine::Time::TimeScale();
        _masterVolumeBefore = engine::AudioDevice::MasterVolume();
        engine::Time::SetTimeScale(0);
        engine::AudioDevice::SetMasterVolume(0);
    }
    _holders.push_back(holder);
}

void GameSuspension::Release(Holder holder) {
    auto it = std::find(_holders.begin(), _holders.end(), holder);
    if (it == _holders.end()) return;
    _holders.erase(it);
    if (_holders.empty()) {
        engine::Time::SetTimeScale(_timeScaleBefore);
        engine::AudioDevice::SetMasterVolume(_masterVolumeBefore);
    }
}

void GameSuspension::ReleaseAll() {
    // Without this return, destroying an object that was never held would overwrite the current
    // time scale and volume with the initial values of 1.
    if (_holders.empty()) return;
    _holders.clear();
    engine::Time::SetTimeScale(_timeScaleBefore);
    engine::AudioDevice::SetMasterVolume(_masterVolumeBefore);
}

}  // namespace shell
