#pragma once
// The background-audio switch: stores "muz" and shows the mute picture while audio is off.
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class Music : public engine::Component {
    ENGINE_CLASS(Music, engine::Component)
public:
    bool on = true;
    engine::Handle<engine::SceneObject> muteImage;  // shown exactly while `on` is false

    void Start() override;
    void BtnSound();

private:
    static void Reflect(engine::ClassBuilder<Music>& b);
    void RefreshMuteImage();
};

}  // namespace game
