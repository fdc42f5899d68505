#pragma once
// The question before the game quits: a full-screen overlay, drawn over every other canvas and
// taking every press, so that the close button or the back key never quits by a stray tap. "Play"
// (large, where a child's thumb lands) closes it; "Quit" goes through the grown-up's gate where
// the store asks for one, then quits.
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace game {

class QuitConfirm : public engine::Component {
    ENGINE_CLASS(QuitConfirm, engine::Component)
public:
    static constexpr int SORTING_ORDER = 31000;  // under the grown-up's gate, over everything else
    static constexpr const char* QUESTION = "Leave the game?";
    static constexpr const char* GATE_PROMPT = "For grown-ups: hold the button for 3 seconds to quit the game.";

    // Shows the question in the current world; the one already shown when there is one. Null when
    // there is no world to show it in.
    static QuitConfirm* Show();
    // The question on screen, or null.
    static QuitConfirm* Shown();

    engine::Handle<engine::Button> playButton;
    engine::Handle<engine::Button> quitButton;

    // Closes the question without quitting.
    void Stay();
    // Quits, behind the gate where the store asks for one.
    void Quit();

private:
    static void Reflect(engine::ClassBuilder<QuitConfirm>& b);
};

}  // namespace game
