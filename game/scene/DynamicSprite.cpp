/*
 * Puts a sprite from the resources on the renderer of its object or of a child, and takes it off
 * on destruction. Start remembers the renderer and whether it placed a sprite. OnDestroy uses both
 * to decide whether to ask DynamicUnloader for an unload, which happens later in that component's
 * own Update.
 */
#include "game/scene/DynamicSprite.h"

#include "engine/core/LogText.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "game/scene/DynamicUnloader.h"
#include "game/scene/PathSetting.h"

namespace game {

void DynamicSprite::Reflect(engine::ClassBuilder<DynamicSprite>& b) {
    b.Field("texturePath", &DynamicSprite::texturePath, engine::CanBeEmpty);
}

void DynamicSprite::Start() {
    auto* renderer = GetSceneObject()->GetComponentInChildren<engine::SpriteRenderer>();
    _renderer = renderer;
    if (!renderer || texturePath.empty()) return;
    // MakeImageResourcePath rewrites its argument, so it gets a copy and texturePath keeps the
    // asset path.
    std::string path = texturePath;
    PathSetting::MakeImageResourcePath(path);
    // The path may name one picture or a folder of them; the first one is used.
    std::shared_ptr<engine::Sprite> sprite;
    if (engine::Resources::Find(path)) {
        sprite = engine::Sprite::LoadResource(path);
    } else {
        for (const std::string& inFolder : engine::Resources::ListAll(path, {"png", "jpg", "jpeg"})) {
            sprite = engine::Sprite::LoadResource(inFolder);
            if (sprite) break;
        }
        if (!sprite)
            engine::Log::Error("DynamicSprite on " + engine::LogText::Quote(GetSceneObject()->Name()) + ": no sprite at \"" + engine::LogText::Quote(path) +
                               "\"");
    }
    if (sprite) {
        renderer->sprite = std::move(sprite);
        _loaded = true;
    }
}

void DynamicSprite::OnDestroy() {
    auto* renderer = _renderer.Get();
    if (renderer && renderer->Enabled()) {
        // The reference is dropped before the unload is requested, since an unload frees only
        // sprites that nobody holds.
        renderer->sprite = nullptr;
        DynamicUnloader::ConfirmNeedUnload();
    } else if (!renderer && _loaded) {
        // The renderer went down in the same destruction and took its sprite with it.
        DynamicUnloader::ConfirmNeedUnload();
    }
}

}  // namespace game
