/*
 * Saves development screenshots to files and logs where each one landed. In builds without
 * PAVLETTE_RELEASE, Update turns the key press into a path and calls CaptureTo, which queues the
 * expected folder and name, makes sure one export listener exists and requests the capture.
 * OnExported matches reports against that queue and drops the listener once the queue is empty. A
 * single instance is kept across scenes by Awake.
 */
#include "game/screenshots/ScreenshotsMaker.h"

#include <ctime>
#include <filesystem>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/ProcessContext.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/screenshot/GalleryExporter.h"
#include "engine/screenshot/ScreenCapture.h"
#include "game/scene/AudioUtils.h"
#include "game/screenshots/ScreenshotFileName.h"

namespace game {

namespace {
// A fresh process has none of the scene's objects yet and the start values.
const bool SCREENSHOTS_MAKER_REGISTERED = engine::ProcessContext::RegisterLayerState("game::ScreenshotsMaker", [] {
    ScreenshotsMaker::instance = {};
});
}  // namespace

namespace fs = std::filesystem;

void ScreenshotsMaker::Reflect(engine::ClassBuilder<ScreenshotsMaker>& b) {
    b.Field("superSize", &ScreenshotsMaker::superSize).Field("audioMakeScreenshot", &ScreenshotsMaker::audioMakeScreenshot);
}

void ScreenshotsMaker::Awake() {
    // A duplicate returns before touching `instance`, so the survivor stays registered; the test
    // against `this` keeps the registered object from destroying itself.
    if (ScreenshotsMaker* existing = instance.Get(); existing && existing != this) {
        GetSceneObject()->GetWorld().Destroy(GetSceneObject());
        return;
    }
    instance = this;
    GetSceneObject()->GetWorld().DontDestroyOnLoad(GetSceneObject());
}

void ScreenshotsMaker::OnDestroy() {
    // Captures may still be pending, and the listener holds `this`, so it must not outlive the
    // component.
    engine::ScreenCapture::ExportSucceeded().RemoveListener(std::exchange(_exportedId, 0));
}

void ScreenshotsMaker::Update() {
#ifdef PAVLETTE_RELEASE
    // A development key: the player's build writes no captures into the data folder.
    return;
#else
    if (!engine::Input::GetKeyDown(engine::Key::P)) return;
    // If the clock cannot be formatted, fourteen zeros keep the name in its usual length.
    const std::string timestamp = ScreenshotFileName::Timestamp(std::time(nullptr)).value_or("00000000000000");
    CaptureTo(ScreenshotFileName::DevelopmentCapturePath(engine::Platform::PersistentDataPath().string(),
                                                         engine::Platform::ScreenWidth(),
                                                         engine::Platform::ScreenHeight(), timestamp));
#endif
}

void ScreenshotsMaker::CaptureTo(const std::string& fileName) {
    // The capture goes ahead at screen resolution; the flag keeps the warning to one per
    // component.
    if (superSize != 1 && !_warnedSuperSize) {
        engine::Log::Warning("ScreenshotsMaker: the screenshot package captures at screen resolution only; superSize " +
                             std::to_string(superSize) + " is not applied");
        _warnedSuperSize = true;
    }
    engine::World& world = GetSceneObject()->GetWorld();
    engine::ScreenCapture* capture = world.FindObjectOfType<engine::ScreenCapture>();
    if (!capture) capture = GetSceneObject()->AddComponent<engine::ScreenCapture>();
    const fs::path target(fileName);
    std::string stem = target.stem().string();
    // Only ".png" counts as an extension: "shot.png" gives "shot", while "shot.v2" keeps its whole
    // name, where stem() alone would cut it to "shot".
    if (target.extension() != ".png") stem = target.filename().string();
    // The entry is queued before the capture is requested, so a report always finds it. A bare
    // file name gets the folder "." in place of an empty one.
    _pending.push_back({(target.parent_path().empty() ? fs::path(".") : target.parent_path()).string(),
                        engine::GalleryExporter::SanitizeName(stem, "Screenshot")});
    // One listener serves all pending captures; a second would handle every report twice.
    if (_exportedId == 0)
        _exportedId = engine::ScreenCapture::ExportSucceeded().AddListener([this](const std::string& path) { OnExported(path); });
    capture->CaptureToFile(target);

    if (!audioMakeScreenshot) return;
    if (auto* source = world.FindObjectOfType<engine::AudioSource>()) AudioUtils::PlaySound(source, audioMakeScreenshot);
}

void ScreenshotsMaker::OnExported(const std::string& path) {
    const fs::path saved(path);
    for (auto it = _pending.begin(); it != _pending.end(); ++it) {
        // The package adds "-1", "-2" ... when the name was taken.
        const std::string stem = saved.stem().string();
        // The folder must be equal but the name only has to begin with the expected stem, so
        // "shot-1" settles a pending "shot". The oldest matching entry wins.
        if (saved.parent_path() != fs::path(it->folder) || stem.rfind(it->stem, 0) != 0) continue;  // somebody else's
        engine::Log::Info("Screenshot saved to " + path);
        _pending.erase(it);
        // One report settles one entry, and erasing has made the iterator invalid, so the loop
        // must end here.
        break;
    }
    // Setting the id to 0 lets the next CaptureTo register again.
    if (_pending.empty()) engine::ScreenCapture::ExportSucceeded().RemoveListener(std::exchange(_exportedId, 0));
}

}  // namespace game
