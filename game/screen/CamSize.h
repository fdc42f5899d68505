#pragma once
// The close-up toggle: switches the camera's zoom animation (animator bool "camSize") on and off
// and shows the matching icon on its button.
#include <memory>
#include <vector>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"

namespace game {

class CamSize : public engine::Component {
    ENGINE_CLASS(CamSize, engine::Component)
public:
    // The last one to wake; null once it is gone.
    static inline engine::Handle<CamSize> Instance;

    std::vector<std::shared_ptr<engine::Sprite>> im;  // [0] shown while close-up is on, [1] while off
    engine::Handle<engine::SceneObject> cam;          // the camera's object, with the zoom animator
    bool portret = false;                             // close-up is on
    engine::Handle<engine::UiImage> icon;             // the button's image

    void Awake() override;
    void BtnPortret();

private:
    static void Reflect(engine::ClassBuilder<CamSize>& b);
};

}  // namespace game
