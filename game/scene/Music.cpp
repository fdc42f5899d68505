/*
 * Keeps `on`, the "muz" preference and the mute picture in step; AudioS reads the same preference
 * every frame, so a change needs no call to it.
 */
#include "game/scene/Music.h"

#include "engine/prefs/Preferences.h"

namespace game {

void Music::Reflect(engine::ClassBuilder<Music>& b) {
    b.Field("on", &Music::on).Field("muteImage", &Music::muteImage).Operation("BtnSound", &Music::BtnSound);
}

void Music::Start() {
    // A preference never stored counts as on.
    on = engine::Preferences::GetInt("muz", 1) != 0;
    RefreshMuteImage();
}

void Music::BtnSound() {
    on = !on;
    engine::Preferences::SetInt("muz", on ? 1 : 0);
    RefreshMuteImage();
}

void Music::RefreshMuteImage() {
    if (auto* image = muteImage.Get()) image->SetActive(!on);
}

}  // namespace game
