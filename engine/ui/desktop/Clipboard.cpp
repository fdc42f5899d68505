/*
 * Passes copied text to SDL's clipboard, or to the stored Memory() text while UsingMemory() holds;
 * a failed copy is logged and returned as false.
 */
#include "engine/ui/Clipboard.h"

#include <SDL.h>

#include "engine/log/Log.h"

namespace engine {

bool Clipboard::SetText(const std::string& text) {
    if (UsingMemory()) {
        Memory() = text;
        return true;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("Clipboard: the text was not copied: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string Clipboard::GetText() {
    if (UsingMemory()) return Memory().value_or("");
    // SDL hands over a buffer the caller must release, so it is copied into a string before
    // SDL_free.
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

bool Clipboard::ShortcutKeyHeld() {
    return (SDL_GetModState() & KMOD_CTRL) != 0;
}

}  // namespace engine
