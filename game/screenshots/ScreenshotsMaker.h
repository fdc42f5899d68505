#pragma once
// Development capture: the key P saves the screen as
// <persistent data folder>/<width>_<height>_<yyyyMMddHHmmss>.png (with "-1", "-2" ... when that
// name is taken), outside the player's gallery. Once the file is written, the log line
// "Screenshot saved to <file>" names it. One instance survives scene changes; later ones destroy
// themselves.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class ScreenshotsMaker : public engine::Component {
    ENGINE_CLASS(ScreenshotsMaker, engine::Component)
public:
    static inline engine::Handle<ScreenshotsMaker> instance;

    int superSize = 1;  // resolution multiplier of the capture
    std::shared_ptr<engine::AudioClip> audioMakeScreenshot;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Requests the capture into `fileName` (also what P does, with the name built from the clock).
    void CaptureTo(const std::string& fileName);

private:
    static void Reflect(engine::ClassBuilder<ScreenshotsMaker>& b);
    void OnExported(const std::string& path);

    struct Pending {
        std::string folder;  // where the picture goes
        std::string stem;    // its name as the package writes it, without extension
    };
    std::vector<Pending> _pending;
    bool _warnedSuperSize = false;
    engine::ListenerId _exportedId = 0;
};

}  // namespace game
