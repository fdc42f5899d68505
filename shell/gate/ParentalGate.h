#pragma once
// A grown-up's task in front of every link that leaves the game, and in front of anything else
// that is for grown-ups only (quitting, the consent choice): the link opens, or the action runs,
// only after the "hold" button has been held down for HOLD_SECONDS without letting go. Whether a store needs it
// is the store's setting `ParentalGate_required` in the configuration (on for the App Store,
// whose Kids category requires one; off elsewhere, where links open at once).
//
// The gate is a full-screen overlay made in code on the current world, drawn over every other
// canvas and taking every press, so nothing behind it can be reached while it shows. It knows
// nothing of the game.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace shell {

class ParentalGate : public engine::Component {
    ENGINE_CLASS(ParentalGate, engine::Component)
public:
    static constexpr double HOLD_SECONDS = 3;
    static constexpr int SORTING_ORDER = 32000;
    static constexpr const char* PROMPT = "For grown-ups: hold the button for 3 seconds to leave the game.";

    // Opens `url` with the system's handler, behind the gate when the store requires one. A link
    // asked for while the gate shows replaces the one it was shown for.
    static void OpenLink(const std::string& url);
    // Runs `action` behind the gate when the store requires one (at once otherwise), with `prompt`
    // on the gate. Like a link, it replaces whatever the gate was shown for.
    static void Guard(std::function<void()> action, const std::string& prompt);
    // The target store's setting, read from the configuration on first use (off while it cannot be
    // read: the application does not start without it). Tests and tools set it here; nullopt reads
    // it again.
    static void SetRequired(std::optional<bool> required);
    static bool Required();
    // The gate on screen, or null.
    static ParentalGate* Shown();

    engine::Handle<engine::Selectable> holdButton;
    engine::Handle<engine::UiImage> holdFill;  // fills while the button is held
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Text> prompt;

    const std::string& PendingUrl() const { return _url; }
    // Seconds held so far, in real time (the gate also works while the game is paused).
    double HeldSeconds() const { return _held; }
    // Closes the gate without opening anything.
    void Cancel();

    void Update() override;

private:
    static void Reflect(engine::ClassBuilder<ParentalGate>& b);
    static ParentalGate* Create(const std::string& prompt);
    static void Show(std::string url, std::function<void()> action, const std::string& prompt);
    void Pass();

    std::string _url;               // the link it was shown for; empty for an action
    std::function<void()> _action;  // runs when the task is done
    double _held = 0;
};

}  // namespace shell
