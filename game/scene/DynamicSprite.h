#pragma once
// A sprite loaded from the resources when the object starts, and let go again when it is
// destroyed, so that big pictures take memory only while they are on screen.
#include <string>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene2d/SpriteRenderer.h"

namespace game {

class DynamicSprite : public engine::Component {
    ENGINE_CLASS(DynamicSprite, engine::Component)
public:
    // An asset path such as "Assets/Resources/ItemSprites/hat.png"; empty leaves the renderer alone.
    std::string texturePath;

    void Start() override;
    void OnDestroy() override;

private:
    static void Reflect(engine::ClassBuilder<DynamicSprite>& b);
    engine::Handle<engine::SpriteRenderer> _renderer;
    bool _loaded = false;  // this component put a sprite on the renderer
};

}  // namespace game
