/*
 * Runs one gallery capture at a time and turns its outcome into a callback. Save registers two
 * export listeners and starts a time-out routine; whichever finishes first stops the listening,
 * and a report also stops the routine. Both callbacks are called last, after the step's own state
 * has been cleared.
 */
#include "game/screenshots/GallerySaveStep.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/screenshot/ScreenCapture.h"

namespace game {

void GallerySaveStep::Save(const std::string& album, const std::string& fileName, Reported reported,
                           TimedOut timedOut) {
    engine::World& world = _host.GetSceneObject()->GetWorld();
    engine::ScreenCapture* capture = world.FindObjectOfType<engine::ScreenCapture>();
    if (!capture) capture = _host.GetSceneObject()->AddComponent<engine::ScreenCapture>();

    // Removes the listeners of an earlier Save before their ids are overwritten; otherwise they
    // could no longer be removed.
    StopListening();
    // One guard at a time: a guard left from an earlier save would report a failure later.
    if (_timeout) _host.StopRoutine(_timeout);
    _timeout = {};
    _reported = std::move(reported);
    _timedOut = std::move(timedOut);
    _awaiting = true;
    _savedId = engine::ScreenCapture::ExportSucceeded().AddListener(
        [this](const std::string& path) { OnReported(true, path); });
    _failedId = engine::ScreenCapture::ExportFailed().AddListener(
        [this](const std::string& reason) { OnReported(false, reason); });
    _timeout = _host.StartRoutine(TimeoutRoutine());
    // Requested last, so that the listeners and the guard are in place before any report can come.
    capture->CaptureToGallery(album, fileName);
}

void GallerySaveStep::StopListening() {
    // Exchanging the id for 0 makes repeated calls harmless to later listeners, because an old id
    // is never handed in twice.
    engine::ScreenCapture::ExportSucceeded().RemoveListener(std::exchange(_savedId, 0));
    engine::ScreenCapture::ExportFailed().RemoveListener(std::exchange(_failedId, 0));
    _awaiting = false;
}

void GallerySaveStep::OnReported(bool saved, const std::string& pathOrReason) {
    if (!_awaiting) return;
    StopListening();
    if (_timeout) _host.StopRoutine(_timeout);
    _timeout = {};
    if (_reported) _reported(saved, pathOrReason);
}

engine::Routine GallerySaveStep::TimeoutRoutine() {
    co_await engine::WaitForSeconds(SAVE_TIMEOUT_SECONDS);
    // A report arriving after this is ignored: the player has been told already.
    StopListening();
    // The routine is ending by itself, so its handle is dropped and the next Save does not try to
    // stop it.
    _timeout = {};
    if (_timedOut) _timedOut();
}

}  // namespace game
