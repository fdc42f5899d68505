/*
 * Drives the immediate-mode GUI through whole passes and checks button clicks, the collected draw
 * commands and changes to the callback list. Callbacks are registered by id, RunPass calls them
 * with a pointer state, and TakeCommands hands over what they drew. Callbacks, commands and the
 * current press live behind static functions and carry over from one pass to the next.
 */
#include <gtest/gtest.h>

#include "engine/ui/ImmediateGui.h"
#include "support/FreshProcess.h"

using namespace engine;

namespace {

// Pass registers a new callback each time and removes it again, so a press has to be remembered by
// ImmediateGui itself for a later pass to recognise the same button.
class ImmediateGuiTest : public test::FreshProcess {
protected:
    // One pass with a GUI of two buttons side by side; returns which were clicked.
    std::pair<bool, bool> Pass(GuiPointer p) {
        std::pair<bool, bool> clicked;
        // Capturing by reference works because the callback is removed before `clicked` goes out
        // of scope.
        int id = ImmediateGui::AddGuiCallback([&] {
            clicked.first = ImmediateGui::Button({0, 0, 100, 50}, "A");
            clicked.second = ImmediateGui::Button({100, 0, 100, 50}, "B");
        });
        ImmediateGui::RunPass(p);
        ImmediateGui::RemoveGuiCallback(id);
        // Emptying the queue after each pass keeps index 0 for A and index 1 for B.
        lastCommands = ImmediateGui::TakeCommands();
        return clicked;
    }
    // The flags are pressed in this pass, held down and released in this pass, so a press sets the
    // first two together.
    static GuiPointer Press(Vector2 p) { return {p, true, true, false}; }
    static GuiPointer Hold(Vector2 p) { return {p, false, true, false}; }
    static GuiPointer Release(Vector2 p) { return {p, false, false, true}; }
    std::vector<GuiCommand> lastCommands;
};

TEST_F(ImmediateGuiTest, ButtonClicksOnReleaseOverTheButtonThatWasPressed) {
    using Clicks = std::pair<bool, bool>;
    EXPECT_EQ(Pass(Press({10, 10})), Clicks(false, false));
    EXPECT_EQ(Pass(Hold({20, 10})), Clicks(false, false));
    EXPECT_TRUE(lastCommands[0].pressed);
    EXPECT_FALSE(lastCommands[1].pressed);
    EXPECT_EQ(Pass(Release({20, 10})), Clicks(true, false));
    EXPECT_EQ(Pass(Hold({20, 10})), Clicks(false, false));  // no second click

    // Pressed on A, released on B: neither.
    Pass(Press({10, 10}));
    EXPECT_EQ(Pass(Release({150, 10})), Clicks(false, false));
    // Pressed outside, released on B: neither.
    Pass(Press({10, 300}));
    EXPECT_EQ(Pass(Release({150, 10})), Clicks(false, false));
    // Pressed on B and dragged off and back: clicks.
    Pass(Press({150, 10}));
    Pass(Hold({150, 300}));
    // The pressed look follows the pointer, but the press itself is still remembered: coming back
    // to B before the release clicks it.
    EXPECT_FALSE(lastCommands[1].pressed || lastCommands[0].pressed) << "held off the button";
    EXPECT_EQ(Pass(Release({150, 10})), Clicks(false, true));
}

TEST_F(ImmediateGuiTest, CommandsAreCollectedInOrderAndTakenOnce) {
    GuiStyle style = ImmediateGui::BoxStyle();
    style.alignment = TextAnchor::MiddleLeft;
    style.bold = true;
    style.fontSize = 60;
    // Drawn outside any pass, and still queued ahead of what the pass adds. The style travels with
    // the command.
    ImmediateGui::Label({0, 0, 135, 135}, "59", style);
    int id = ImmediateGui::AddGuiCallback([] { ImmediateGui::Label({1, 2, 3, 4}, "from the pass"); });
    ImmediateGui::RunPass({});
    std::vector<GuiCommand> commands = ImmediateGui::TakeCommands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].text, "59");
    EXPECT_EQ(commands[0].rect, Rect(0, 0, 135, 135));
    EXPECT_EQ(commands[0].style.fontSize, 60);
    EXPECT_TRUE(commands[0].style.bold);
    EXPECT_EQ(commands[1].text, "from the pass");
    EXPECT_TRUE(ImmediateGui::TakeCommands().empty());
    ImmediateGui::RemoveGuiCallback(id);
    ImmediateGui::RunPass({});
    EXPECT_TRUE(ImmediateGui::TakeCommands().empty());
}

TEST_F(ImmediateGuiTest, CallbacksMayRemoveThemselvesOrAddOthersDuringAPass) {
    int runs = 0, added = 0;
    int self = 0;
    // The id is known only after this call returns, so the callback captures `self` by reference
    // and reads it when the pass runs.
    self = ImmediateGui::AddGuiCallback([&] {
        ++runs;
        // The callback goes on using its captures after removing itself, so it has to stay alive
        // until it returns.
        ImmediateGui::RemoveGuiCallback(self);
        ImmediateGui::AddGuiCallback([&] { ++added; });
    });
    // A null callback is refused with id 0, and the passes below run without it.
    EXPECT_EQ(ImmediateGui::AddGuiCallback(nullptr), 0);
    ImmediateGui::RunPass({});
    ImmediateGui::RunPass({});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(added, 1);  // added during the first pass, ran in the second
}

}  // namespace
