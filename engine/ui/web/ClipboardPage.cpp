// The web build's Clipboard: the page's asynchronous clipboard takes copies; reading it needs a
// permission prompt, so the game reads back the last text it copied itself.
#include <emscripten.h>

#include "engine/log/Log.h"
#include "engine/ui/Clipboard.h"

// clang-format off
EM_JS(int, pv_clipboard_write, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function(e) {
        console.warn("Clipboard: the text was not copied: " + e);
    });
    return 1;
});

// Control (or the Mac's Command) held, as the page's last key event said.
EM_JS(int, pv_control_held, (), {
    if (!Module.pvKeys) {
        var k = Module.pvKeys = {control: false};
        var track = function(e) { k.control = !!(e.ctrlKey || e.metaKey); };
        window.addEventListener("keydown", track, true);
        window.addEventListener("keyup", track, true);
        window.addEventListener("blur", function() { k.control = false; });
    }
    return Module.pvKeys.control ? 1 : 0;
});
// clang-format on

namespace engine {

bool Clipboard::SetText(const std::string& text) {
    Memory() = text;
    if (UsingMemory()) return true;
    if (!pv_clipboard_write(text.c_str())) {
        Log::Warning("Clipboard: the text was not copied: the page has no clipboard");
        return false;
    }
    return true;
}

std::string Clipboard::GetText() {
    return Memory().value_or("");
}

bool Clipboard::ShortcutKeyHeld() {
    return pv_control_held() != 0;
}

}  // namespace engine
