/*
 * Gathers capture requests during a frame, reads the picture at the frame's end and hands it to
 * the exporter. Requests belong to each component, while the provider, gallery root, events,
 * failures and exporter are shared by all through State(). EndOfFrame empties its own request list
 * first and then calls Deliver, which fires the events for everything finished by then. Failures
 * found on the main thread go through Fail, which only stores them, so listeners run at a frame
 * end and not inside the call that failed.
 */
#include "engine/screenshot/ScreenCapture.h"

#include <cstdlib>
#include <ctime>
#include <exception>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/screenshot/GalleryExporter.h"

namespace engine {
namespace {

struct CaptureState {
    ScreenCapture::FrameProvider provider;
    std::optional<std::filesystem::path> rootOverride;
    ScreenshotEvent succeeded;
    ScreenshotEvent failed;
    std::vector<std::string> failures;  // reasons waiting for a frame end
    GalleryExporter exporter;           // last member: its thread finishes before the rest goes
};

// Built on first use, so it can be used whatever order other statics are set up in.
CaptureState& State() {
    static CaptureState state;
    return state;
}

void Fail(std::string reason) {
    Log::Warning("ScreenCapture: the picture was not saved: " + reason);
    State().failures.push_back(std::move(reason));
}

// Fires the events of everything finished so far.
void Deliver() {
    CaptureState& s = State();
    // Taken out before the listeners run: one that requests another capture may add a failure,
    // which then lands in the fresh list for a later delivery and leaves this loop undisturbed.
    std::vector<std::string> failures = std::exchange(s.failures, {});
    for (const auto& reason : failures) s.failed.Invoke(reason);
    for (const auto& r : s.exporter.TakeFinished()) {
        if (r.ok) {
            Log::Info("ScreenCapture: saved " + r.path.string());
            s.succeeded.Invoke(r.path.string());
        } else {
            Log::Warning("ScreenCapture: the picture was not saved: " + r.reason);
            s.failed.Invoke(r.reason);
        }
    }
}

std::string LocalTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32] = {};
    // The text is 14 digits, such as 20240131094500. An empty result makes Capture fall back to
    // "Screenshot".
    if (!localtime_r(&now, &local) || std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local) == 0)
        return {};
    return text;
}

}  // namespace

void ScreenCapture::Reflect(ClassBuilder<ScreenCapture>& b) {
    b.Field("albumName", &ScreenCapture::albumName).Operation("Capture", &ScreenCapture::Capture);
}

void ScreenCapture::SetFrameProvider(FrameProvider provider) {
    State().provider = std::move(provider);
}

void ScreenCapture::SetGalleryRoot(std::optional<std::filesystem::path> root) {
    State().rootOverride = std::move(root);
}

std::filesystem::path ScreenCapture::GalleryRoot() {
    if (State().rootOverride) return *State().rootOverride;
    const char* env = std::getenv(GALLERY_DIR_ENV);
    // A variable that is set but empty counts as not set.
    if (env && *env) return env;
    return Platform::PersistentDataPath() / "Gallery";
}

ScreenshotEvent& ScreenCapture::ExportSucceeded() {
    return State().succeeded;
}

ScreenshotEvent& ScreenCapture::ExportFailed() {
    return State().failed;
}

void ScreenCapture::WaitForPendingSaves() {
    State().exporter.WaitIdle();
}

void ScreenCapture::CaptureToGallery(std::string_view album, std::string_view fileName) {
    if (!IsActiveAndEnabled()) {
        // Reported like any other failure, by the next frame end of an active capture component.
        Fail(GetSceneObject()->DebugName() + " has no active ScreenCapture");
        return;
    }
    _requests.push_back({std::string(album), std::string(fileName), {}});
}

void ScreenCapture::CaptureToFile(const std::filesystem::path& path) {
    if (!IsActiveAndEnabled()) {
        Fail(GetSceneObject()->DebugName() + " has no active ScreenCapture");
        return;
    }
    // An empty folder in a request means the gallery, so a bare "shot.png" gets "." to land in the
    // working directory.
    const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    _requests.push_back({{}, path.filename().string(), folder});
}

void ScreenCapture::Capture() {
    std::string name = LocalTimestamp();
    CaptureToGallery(albumName, name.empty() ? std::string("Screenshot") : name);
}

void ScreenCapture::OnEnable() {
    _world = &GetSceneObject()->GetWorld();
    // The callback holds this component's pointer, so OnDisable has to remove it before the
    // component goes.
    _callbackId = _world->AddEndOfFrameCallback([this] { EndOfFrame(); });
}

void ScreenCapture::OnDisable() {
    if (_world && _callbackId) _world->RemoveEndOfFrameCallback(_callbackId);
    _world = nullptr;
    _callbackId = 0;
    // Requests still waiting are reported as failures, so every caller hears an outcome once an
    // enabled component reaches a frame end.
    for (const auto& r : _requests) Fail("the capture of '" + r.fileName + "' was cancelled");
    _requests.clear();
}

void ScreenCapture::EndOfFrame() {
    CaptureState& s = State();
    // Swapped out first, so a request made while the provider runs waits for the next frame end.
    std::vector<Request> requests = std::exchange(_requests, {});
    for (const auto& r : requests) {
        std::optional<Image> frame;
        if (!s.provider) {
            Fail("no frame provider is set");
            continue;
        }
        try {
            // Called once per request, so two requests in a frame read it twice. Each exporter job
            // then owns its picture.
            frame = s.provider();
        } catch (const std::exception& e) {
            Fail(std::string("the frame could not be captured: ") + e.what());
            continue;
        }
        if (!frame || frame->IsEmpty()) {
            Fail("the frame could not be captured");
            continue;
        }
        // The album is sanitised here because it becomes a folder name; Save does the same for the
        // file name. A folder from CaptureToFile is used as given.
        s.exporter.Save(std::move(*frame),
                        r.folder.empty() ? GalleryRoot() / GalleryExporter::SanitizeName(r.album, "Screenshots")
                                         : r.folder,
                        r.fileName);
    }
    // Runs even without requests, since saves from earlier frames may have finished meanwhile.
    Deliver();
}

}  // namespace engine
