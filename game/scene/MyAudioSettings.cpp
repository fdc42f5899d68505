/*
 * Keeps two on/off switches in static fields, backed by the integer preferences "music" and
 * "sound". The getters and setters call LoadIfNeeded first, so the preferences are read once and
 * then not again until Reload or a process reset clears the flag.
 */
#include "game/scene/MyAudioSettings.h"

#include "engine/core/ProcessContext.h"
#include "engine/prefs/Preferences.h"

namespace game {

namespace {
// A fresh process has none of the scene's objects yet and the start values.
const bool MY_AUDIO_SETTINGS_REGISTERED = engine::ProcessContext::RegisterLayerState("game::MyAudioSettings", [] {
    MyAudioSettings::areSettingsLoaded = false;
    MyAudioSettings::isMusicOn = true;
    MyAudioSettings::isSoundOn = true;
});
}  // namespace

void MyAudioSettings::LoadIfNeeded() {
    if (areSettingsLoaded) return;
    isMusicOn = engine::Preferences::GetInt("music", 1) != 0;
    isSoundOn = engine::Preferences::GetInt("sound", 1) != 0;
    areSettingsLoaded = true;
}

bool MyAudioSettings::IsMusicOn() {
    LoadIfNeeded();
    return isMusicOn;
}

void MyAudioSettings::SetIsMusicOn(bool on) {
    LoadIfNeeded();
    isMusicOn = on;
    engine::Preferences::SetInt("music", on ? 1 : 0);
}

bool MyAudioSettings::IsSoundOn() {
    LoadIfNeeded();
    return isSoundOn;
}

void MyAudioSettings::SetIsSoundOn(bool on) {
    LoadIfNeeded();
    isSoundOn = on;
    engine::Preferences::SetInt("sound", on ? 1 : 0);
}

// Only the flag is cleared; the fields keep their old values until the next getter or setter reads
// the preferences.
void MyAudioSettings::Reload() { areSettingsLoaded = false; }

}  // namespace game
