#pragma once
// The screenshot package's scene component: captures the rendered frame and exports it to a
// gallery album as PNG, reporting through two class-wide events.
//
// A request made during a frame is captured at that frame's end (through the frame provider the
// app sets, after the end-of-frame callbacks registered before this component was enabled, such
// as the renderer's), encoded and written on a background thread, and reported on the main
// thread at the end of a later frame (or the same one, for a capture that failed at once):
// ExportSucceeded with the saved file's path, or ExportFailed with the reason. Any enabled
// ScreenCapture delivers the results of all of them.
//
// Gallery folder: SetGalleryRoot's override, else $PAVLETTE_GALLERY_DIR, else
// <persistent data folder>/Gallery; each album is a folder below it. Album and file names are
// sanitised (GalleryExporter::SanitizeName) and an existing file is never replaced.
// Main thread only.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/render/Image.h"
#include "engine/screenshot/ScreenshotEvent.h"

namespace engine {

class ScreenCapture : public Component {
    ENGINE_CLASS(ScreenCapture, Component)
public:
    using FrameProvider = std::function<std::optional<Image>()>;
    static constexpr const char* GALLERY_DIR_ENV = "PAVLETTE_GALLERY_DIR";

    std::string albumName = "Screenshots";  // the album Capture() saves into

    // --- Class-wide
    // What a capture reads; called on the main thread at the end of a frame. Nothing (or an
    // exception) reports a failure.
    static void SetFrameProvider(FrameProvider provider);
    static void SetGalleryRoot(std::optional<std::filesystem::path> root);
    static std::filesystem::path GalleryRoot();
    static ScreenshotEvent& ExportSucceeded();  // argument: the saved file's path
    static ScreenshotEvent& ExportFailed();     // argument: the reason
    // Blocks until the background saves are written (their events still wait for a frame end).
    static void WaitForPendingSaves();

    // --- This component
    // Captures this frame into <gallery>/<album>/<fileName>; ".png" is added unless present.
    void CaptureToGallery(std::string_view album, std::string_view fileName);
    // Captures this frame into the file `path` outside the gallery (a development capture);
    // ".png" is added unless present, the folder is made when missing and the name gets "-1",
    // "-2" ... when it is taken. Reported like a gallery capture, with the file's path.
    void CaptureToFile(const std::filesystem::path& path);
    // Into `albumName`, named by the local time ("yyyyMMddHHmmss").
    void Capture();
    // Requests waiting for the end of the frame.
    int QueuedCaptures() const { return static_cast<int>(_requests.size()); }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Request {
        std::string album;
        std::string fileName;
        std::filesystem::path folder;  // empty: the album's folder in the gallery
    };
    static void Reflect(ClassBuilder<ScreenCapture>& b);
    void EndOfFrame();

    std::vector<Request> _requests;
    World* _world = nullptr;  // where the end-of-frame callback is registered
    int _callbackId = 0;
};

}  // namespace engine
