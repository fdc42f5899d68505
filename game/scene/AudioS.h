#pragma once
// The background: its audio follows the "muz" switch, and it holds the sharp and the blurred
// picture that the blur toggle swaps.
#include <vector>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene2d/SpriteRenderer.h"

namespace game {

class AudioS : public engine::Component {
    ENGINE_CLASS(AudioS, engine::Component)
public:
    // [0] the normal background, [1] the blurred one.
    std::vector<engine::Handle<engine::SpriteRenderer>> backs;

    void OnEnable() override;
    void Update() override;

private:
    static void Reflect(engine::ClassBuilder<AudioS>& b);
    void FollowMusicSwitch();
};

}  // namespace game
