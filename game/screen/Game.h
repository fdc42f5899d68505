#pragma once
#include <string_view>
// Base of the game's play screens: remembers when the game was created, and on the back key
// (Escape) or the close button asks whether to quit (QuitConfirm). Where the platform has no
// quitting (the store's rule: iOS apps never quit themselves, a web page has nothing to quit) the
// close button is hidden and the back key does nothing.
#include "engine/core/ClassBuilder.h"
#include "game/checked/CheckedBehaviour.h"

namespace game {

class Game : public CheckedBehaviour {
    ENGINE_CLASS(Game, CheckedBehaviour)
public:
    ~Game() override = 0;  // abstract: a screen derives from it

    float timestampAtGameCreated = 0;  // game clock at wake-up, seconds

    void Start() override {}
    void Update() override;
    // Bound to a close button: asks first.
    void OnClosePressed();

protected:
    void OnAwake() override;
    // Hides every button bound to `operation` of this screen, whatever the designers named them
    // (controls the store's rules leave out).
    void HideButtonsBoundTo(std::string_view operation);

private:
    static void Reflect(engine::ClassBuilder<Game>& b);
};

}  // namespace game
