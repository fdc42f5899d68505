/*
 * Takes a screenshot on a key press and puts the picture at a chosen path. CaptureTo queues an
 * entry in _pending, listens for the export event and starts a gallery export. OnExported later
 * matches the reported file to an entry and moves it to that entry's target. The listener stays
 * until _pending is empty or the component is destroyed. Awake keeps the first instance across
 * scene loads.
 */
#include "game/screenshots/ScreenshotsMaker.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioSource.h"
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

namespace fs = std::filesystem;

void ScreenshotsMaker::Reflect(engine::ClassBuilder<ScreenshotsMaker>& b) {
    b.Field("superSize", &ScreenshotsMaker::superSize).Field("audioMakeScreenshot", &ScreenshotsMaker::audioMakeScreenshot);
}

void ScreenshotsMaker::Awake() {
    if (ScreenshotsMaker* existing = instance.Get(); existing && existing != this) {
        // The whole scene object goes, not just this component, and instance keeps pointing at the
        // earlier one.
        GetSceneObject()->GetWorld().Destroy(GetSceneObject());
        return;
    }
    instance = this;
    GetSceneObject()->GetWorld().DontDestroyOnLoad(GetSceneObject());
}

void ScreenshotsMaker::OnDestroy() {
    // The listener captures this, so an export that finishes later must no longer reach it.
    engine::ScreenCapture::ExportSucceeded().Remove(this);
}

void ScreenshotsMaker::Update() {
#ifdef PAVLETTE_RELEASE
    // A development key: the player's build writes no captures into the data folder.
    return;
#else
    if (!engine::Input::GetKeyDown(engine::Key::P)) return;
    // When the time cannot be formatted, fourteen zeros keep the file name in its usual shape.
    const std::string timestamp = ScreenshotFileName::Timestamp(std::time(nullptr)).value_or("00000000000000");
    CaptureTo(ScreenshotFileName::DevelopmentCapturePath(engine::Platform::PersistentDataPath().string(),
                                                         engine::Platform::ScreenWidth(),
                                                         engine::Platform::ScreenHeight(), timestamp));
#endif
}

void ScreenshotsMaker::CaptureTo(const std::string& fileName) {
    if (superSize != 1 && !_warnedSuperSize) {
        engine::Log::Warning("ScreenshotsMaker: the screenshot package captures at screen resolution only; superSize " +
                             std::to_string(superSize) + " is not applied");
        _warnedSuperSize = true;
    }
    engine::World& world = GetSceneObject()->GetWorld();
    engine::ScreenCapture* capture = world.FindObjectOfType<engine::ScreenCapture>();
    // A world without a capture component gets one on this object, so the request below always has
    // a receiver.
    if (!capture) capture = GetSceneObject()->AddComponent<engine::ScreenCapture>();
    const std::string stem = fs::path(fileName).stem().string();
    // Queued before the capture starts, so the entry is there however early the export is
    // reported. The stem is stored in sanitised form because OnExported compares it with the name
    // of the file on disk.
    _pending.push_back({engine::GalleryExporter::SanitizeName(stem, "Screenshot"), fileName});
    engine::ScreenCapture::ExportSucceeded().Add(this, [this](const std::string& path) { OnExported(path); });
    capture->CaptureToGallery(DEVELOPMENT_ALBUM, stem);
    engine::Log::Info("Screenshot saved to " + fileName);

    if (!audioMakeScreenshot) return;
    if (auto* source = world.FindObjectOfType<engine::AudioSource>()) AudioUtils::PlaySound(source, audioMakeScreenshot);
}

void ScreenshotsMaker::OnExported(const std::string& path) {
    const fs::path saved(path);
    const fs::path album = engine::ScreenCapture::GalleryRoot() /
                           engine::GalleryExporter::SanitizeName(DEVELOPMENT_ALBUM, "Screenshots");
    // The event is shared by all exports, so the album folder tells this component's pictures from
    // others. The album name is sanitised here too, to match the folder on disk.
    if (saved.parent_path() != album) return;  // a picture of somebody else
    for (auto it = _pending.begin(); it != _pending.end(); ++it) {
        // The package adds "-1", "-2" ... when the name was taken.
        const std::string stem = saved.stem().string();
        // A prefix test lets the stem "shot" accept a file saved as "shot-1". When two entries
        // have the same stem, the one queued first is taken.
        if (stem.rfind(it->stem, 0) != 0) continue;
        std::error_code ec;
        fs::rename(saved, it->target, ec);
        if (ec) {
            // A rename cannot cross file systems, so a failed one falls back to copy and delete.
            // The source is deleted only after the copy succeeded, and ec ends up with the result
            // of the last step tried.
            fs::copy_file(saved, it->target, fs::copy_options::overwrite_existing, ec);
            if (!ec) fs::remove(saved, ec);
        }
        if (ec) engine::Log::Warning("ScreenshotsMaker: could not move " + path + " to " + it->target + ": " + ec.message());
        // The entry goes even when the move failed, so it cannot catch a later picture. Erasing
        // invalidates the iterator, so the loop has to end here.
        _pending.erase(it);
        break;
    }
    if (_pending.empty()) engine::ScreenCapture::ExportSucceeded().Remove(this);
}

}  // namespace game
