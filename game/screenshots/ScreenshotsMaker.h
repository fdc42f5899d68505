#pragma once
// Development capture: the key P saves the screen as
// <persistent data folder>/<width>_<height>_<yyyyMMddHHmmss>.png. One instance survives scene
// changes; later ones destroy themselves.
//
// The screenshot package only writes into gallery albums, so the picture is exported into the
// album DEVELOPMENT_ALBUM and moved to its file once the package reports it.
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
    static constexpr const char* DEVELOPMENT_ALBUM = "DevelopmentCaptures";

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
        std::string stem;    // the name given to the package, without extension
        std::string target;  // where the picture belongs
    };
    std::vector<Pending> _pending;
    bool _warnedSuperSize = false;
    engine::ListenerId _exportedId = 0;
};

}  // namespace game
