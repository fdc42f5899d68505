#pragma once
// The system clipboard (SDL's), with a stand-in for tests and runs without a video subsystem.
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Clipboard {
public:
    // False (and a warning naming SDL's reason) when the system clipboard refused the text.
    static bool SetText(const std::string& text);
    static std::string GetText();
    // Whether the key of the copy and select-all shortcuts is held: Control (on the web build also
    // the Mac's Command), as the window or page last said.
    static bool ShortcutKeyHeld();
    // True: a text kept in memory stands in for the system clipboard (emptied); false: the system again.
    static void UseMemoryForTests(bool useMemory);

private:
    static std::optional<std::string>& Memory();
    static bool& UsingMemory();
};

}  // namespace engine
