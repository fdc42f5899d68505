/*
 * Handles leaving the game: both the Escape key and the close button lead to the quit question,
 * and the store's rule is checked at wake-up and again at each request.
 */
#include "game/screen/Game.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/screen/QuitConfirm.h"
#include "shell/config/StoreRules.h"

namespace game {

// A pure virtual destructor still needs a body, since derived destructors call it.
Game::~Game() = default;

void Game::Reflect(engine::ClassBuilder<Game>& b) {
    b.Field("timestampAtGameCreated", &Game::timestampAtGameCreated, engine::NonSerialized)
        .Operation("OnClosePressed", &Game::OnClosePressed);
}

namespace {

bool HasQuitting() { return shell::StoreRules::Current().Store_hasQuitButton; }

}  // namespace

void Game::OnAwake() {
    timestampAtGameCreated = static_cast<float>(engine::Time::GameTime());
    if (!HasQuitting()) HideButtonsBoundTo("OnClosePressed");
    CheckedBehaviour::OnAwake();
}

// Matches both operation name and target, so buttons calling the same operation on another object
// stay. The name must equal the string registered in Reflect.
void Game::HideButtonsBoundTo(std::string_view operation) {
    for (engine::Button* button : GetSceneObject()->GetWorld().FindObjectsOfType<engine::Button>(true))
        for (const engine::PersistentCall& call : button->onClick.PersistentCalls())
            if (call.operation == operation && call.target.Get() == this) button->GetSceneObject()->SetActive(false);
}

void Game::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape) || !HasQuitting()) return;
    // The back key answers an open question with "stay", as it closes any other dialog.
    if (QuitConfirm* shown = QuitConfirm::Shown())
        shown->Stay();
    else
        QuitConfirm::Show();
}

void Game::OnClosePressed() {
    if (HasQuitting()) QuitConfirm::Show();
}

}  // namespace game
