#pragma once
// The web build's link with the page that hosts it. Main thread only.
//
// - Game to page: HostPage calls run the page's global function of that name (dotted names
//   resolve through properties from window) with no argument or one text; a missing function is
//   a warning in the game log.
// - Page to game: Module.SendMessage(objectName, operationName, argument?) posts the call to
//   HostPage's queue as it is made (an argument left out stays left out); the frame loop delivers
//   the queue before the world steps.
// - The game log goes to the browser console, one console method per level.
// - Module.onGameReady(), when the page defines it, is called once the first scene has loaded.
//   The page may call at once: what it sends before the game's entry points exist waits for them.
// - The page's language (navigator.language) and online state (navigator.onLine) become the
//   platform's language and reachability.
namespace engine {

class PageBridge {
public:
    static void Install();
    // Refreshes the facts the page may change at any time (online state).
    static void RefreshFacts();
    static void NotifyGameReady();
};

}  // namespace engine
