/*
 * Asks the platform to quit from both the per-frame Escape check and the close operation, and
 * stamps the game clock at wake-up.
 */
#include "game/screen/Game.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

namespace game {

// A pure virtual destructor still needs a body, because derived destructors call it.
Game::~Game() = default;

void Game::Reflect(engine::ClassBuilder<Game>& b) {
    b.Field("timestampAtGameCreated", &Game::timestampAtGameCreated, engine::NonSerialized)
        .Operation("OnClosePressed", &Game::OnClosePressed);
}

void Game::OnAwake() {
    timestampAtGameCreated = static_cast<float>(engine::Time::GameTime());
    CheckedBehaviour::OnAwake();
}

void Game::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) engine::Platform::Quit();
}

void Game::OnClosePressed() {
    engine::Platform::Quit();
}

}  // namespace game
