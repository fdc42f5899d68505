#pragma once
// A data holder that nothing in the game relies on; kept for the scenes that carry it.
#include <functional>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"

namespace game {

class PlayerProgress : public engine::Component {
    ENGINE_CLASS(PlayerProgress, engine::Component)
public:
    bool IsFirstLaunch = true;

    void Init(std::function<void()> saveCallback) { _saveCallback = std::move(saveCallback); }
    void SetDefaultData() {}
    void Save() {
        if (_saveCallback) _saveCallback();
    }

private:
    static void Reflect(engine::ClassBuilder<PlayerProgress>& b) { b.Field("IsFirstLaunch", &PlayerProgress::IsFirstLaunch); }
    std::function<void()> _saveCallback;
};

}  // namespace game
