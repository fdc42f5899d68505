#include "engine/app/Application.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>

#include "engine/app/WindowResize.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/log/Log.h"
#include "engine/platform/DeviceProfiles.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScreenOverlays.h"
#include "engine/screenshot/ScreenCapture.h"

namespace engine {
namespace {

// Largest window that fits the desktop with room for its decorations.
std::pair<int, int> DesktopLimit() {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0)
        return {mode.w * 9 / 10, mode.h * 85 / 100};
    return {1280, 720};
}

class ScreenshotWriter {
public:
    ScreenshotWriter(std::string path, double every) : _path(std::move(path)), _every(every) {}

    bool Enabled() const { return !_path.empty(); }
    // A numbered screenshot falls due at this loop time.
    bool DueAt(double time) const { return Enabled() && _every > 0 && time + 1e-9 >= _next; }
    bool WantsLastFrame() const { return Enabled() && _every <= 0; }
    // Called after each frame with the loop time.
    void AfterFrame(RenderDevice& device, double time) {
        if (!Enabled() || _every <= 0 || time + 1e-9 < _next) return;
        _next += _every;
        Write(device, NumberedPathFor(++_count));
    }
    void AtEnd(RenderDevice& device) {
        if (Enabled() && _every <= 0) Write(device, _path);
    }
    int Count() const { return _written; }
    int Failed() const { return _failed; }

private:
    std::string NumberedPathFor(int i) const { return Application::NumberedPath(_path, i); }
    void Write(RenderDevice& device, const std::string& path) {
        std::optional<Image> frame = device.CaptureFrame();
        std::error_code ec;
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        if (frame && frame->SavePng(path)) {
            ++_written;
            Log::Info("Screenshot written: " + path);
        } else {
            ++_failed;
            Log::Error("Screenshot could not be written: " + path);
        }
    }

    std::string _path;
    double _every;
    double _next = 0;
    int _count = 0;
    int _written = 0;
    int _failed = 0;
};

// Ctrl+C and a polite kill end the frame loop like the close button, so the run ends cleanly.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    g_stopSignal = signal;
}

class StopSignals {
public:
    StopSignals() {
        g_stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &_oldInt);
        sigaction(SIGTERM, &action, &_oldTerm);
    }
    ~StopSignals() {
        sigaction(SIGINT, &_oldInt, nullptr);
        sigaction(SIGTERM, &_oldTerm, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    int Received() const { return g_stopSignal; }

private:
    struct sigaction _oldInt {};
    struct sigaction _oldTerm {};
};

std::string ProfileNames() {
    std::string names;
    for (const std::string& name : DeviceProfiles::Names()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

}  // namespace

int Application::Run(const AppOptions& options, const ApplicationConfig& config) {
    if (!options.dataDir.empty()) Platform::SetPersistentDataPath(options.dataDir);
    if (!options.device.empty() &&
        (!DeviceProfiles::Find(options.device) || !Platform::SetDeviceProfile(options.device))) {
        Log::Error("Unknown device profile '" + options.device + "'; the profiles are: " + ProfileNames());
        return 2;
    }
    if (options.screenWidth > 0 && options.screenHeight > 0) {
        DeviceProfile sized = Platform::ActiveDeviceProfile();
        sized.screenWidth = options.screenWidth;
        sized.screenHeight = options.screenHeight;
        sized.orientation = sized.screenWidth > sized.screenHeight ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
        if (!Platform::SetDeviceProfile(sized)) return 2;  // logged with the reason
    }
    const DeviceProfile& profile = Platform::ActiveDeviceProfile();
    const int screenW = Platform::ScreenWidth(), screenH = Platform::ScreenHeight();

    std::optional<ScriptedInput> script;
    if (!options.inputScript.empty()) {
        script = ScriptedInput::LoadFile(options.inputScript);
        if (!script) return 2;  // the loader logged why
        // Taps placed for another screen land on other controls: such a session goes wrong.
        if (std::string why = script->MismatchWith(profile); !why.empty()) {
            Log::Error("The session " + options.inputScript + " " + why);
            return 2;
        }
    }

    bool headless = options.headless;
    std::unique_ptr<RenderDevice> device;
    SdlInputTranslatorDef inputDef;
    if (!headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            auto [maxW, maxH] = DesktopLimit();
            WindowSize size = DeviceProfiles::WindowSizeFor(profile, maxW, maxH);
            // The frame size is set after opening, not fixed at it: a resized window changes the
            // screen's shape, and its frames follow.
            device = RenderDevice::CreateWindow(config.title, size.width, size.height);
            if (device) {
                device->SetFrameSize(screenW, screenH);
                int pointsW = size.width, pointsH = size.height;
                SDL_GetWindowSize(device->NativeWindow(), &pointsW, &pointsH);
                inputDef = {std::max(1, pointsW), std::max(1, pointsH)};
            }
        }
        if (!device) {
            Log::Warning("No window could be opened; running headless");
            headless = true;
        }
    }
    if (headless) device = RenderDevice::CreateHeadless(screenW, screenH);
    if (!device) {
        Log::Error("No renderer could be created");
        return 2;
    }

    // A headless session is silent; it must not depend on (or wait for) a sound card.
    if (headless)
        AudioDevice::OpenSilent();
    else
        AudioDevice::Open();
    Input::Reset();
    Input::SetScreenSize(Vector2(static_cast<float>(screenW), static_cast<float>(screenH)));
    SdlInputTranslator translator(inputDef);
    WindowResize windowResize(screenW, screenH, inputDef.windowWidth, inputDef.windowHeight);
    translator.SetFocusCallback([](bool focused) { Platform::SetFocus(focused); });

    int exitCode = 0;
    SceneFile::SetActivationWaitsForLoad(headless);
    {
        // Only for the loop: SDL's own handlers are back before its audio shuts down.
        StopSignals stopSignals;
        World world;
        ScreenshotWriter screenshots(options.screenshotPath, options.screenshotEvery);
        // Drawing is the world's first end-of-frame step, so captures requested by the game at
        // the end of a frame see that frame. Headless, nobody watches: a frame is drawn only when
        // a screenshot or a capture by the game needs it, or when every frame is asked for. A
        // window draws at its own size, and at the device's size only for the frames captured.
        bool drawThisFrame = true;
        FrameTarget target = FrameTarget::Device;
        auto drawFrame = [&](FrameTarget wanted) {
            if (device->InFrame() && (wanted == FrameTarget::Window || device->CurrentTarget() == FrameTarget::Device))
                return;
            device->BeginFrame(Color::Black(), wanted);
            if (config.draw) config.draw(world, *device);
            ScreenOverlays::DrawAll(*device);
        };
        world.AddEndOfFrameCallback([&] {
            if (drawThisFrame) drawFrame(target);
        });
        ScreenCapture::SetFrameProvider([&]() {
            drawFrame(FrameTarget::Device);
            return device->CaptureFrame();
        });
        if (config.displayChosen) config.displayChosen(!headless);
        if (config.setup) config.setup(world);
        std::string scene = options.scene.empty() ? config.startScene : options.scene;
        if (!scene.empty() && !world.LoadScene(scene)) {
            Log::Error("The start scene '" + scene + "' could not be loaded");
            exitCode = 2;
        }

        RealClock clock;
        double last = clock.NowSeconds();
        const double started = last;
        double loopTime = 0;
        long frames = 0;
        long unchangedFrames = 0;  // shown again as they were, nothing drawn
        bool quit = exitCode != 0;
        while (!quit) {
            double dt = options.fixedStep;
            if (!headless) {
                double now = clock.NowSeconds();
                dt = std::min(now - last, config.maxFrameSeconds);
                last = now;
            }
            Input::BeginFrame();
            if (!headless) {
                SDL_Event event;
                while (SDL_PollEvent(&event)) {
                    if (event.type == SDL_QUIT) quit = true;
                    translator.Translate(event);
                    if (windowResize.OnEvent(event))
                        device->SetFrameSize(Platform::ScreenWidth(), Platform::ScreenHeight());
                }
            }
            loopTime += dt;
            drawThisFrame = !headless || options.drawAll || screenshots.DueAt(loopTime);
            target = headless || screenshots.DueAt(loopTime) ? FrameTarget::Device : FrameTarget::Window;
            if (script) script->Update(loopTime);
            world.Step(dt);
            // Headless frames run far faster than real time; a picture being written in the
            // background gets the real time it would have had on a device.
            if (headless) ScreenCapture::WaitForPendingSaves();
            if (config.afterFrame) config.afterFrame(world);
            AudioDevice::Update(dt);
            if (device->InFrame()) {
                device->EndFrame();
                if (device->LastFrameStats().skipped) ++unchangedFrames;
            }
            ++frames;
            screenshots.AfterFrame(*device, loopTime);
            if (Platform::QuitRequested() || stopSignals.Received()) quit = true;
            if (options.frames && frames >= *options.frames) quit = true;
            if (options.seconds && loopTime + 1e-9 >= *options.seconds) quit = true;
        }
        if (!headless && frames > 0) {
            const double seconds = clock.NowSeconds() - started;
            char line[96];
            std::snprintf(line, sizeof line, "Showed %ld frames in %.1f s (%.1f per second)", frames, seconds,
                          seconds > 0 ? static_cast<double>(frames) / seconds : 0.0);
            Log::Info(line);
            Log::Info(std::to_string(unchangedFrames) + " of them unchanged, not drawn again");
        }
        if (screenshots.WantsLastFrame()) {
            // The world as it ended (the loop may have stopped on a frame it did not draw).
            drawFrame(FrameTarget::Device);
            device->EndFrame();
        }
        screenshots.AtEnd(*device);
        if (screenshots.Enabled())
            Log::Info("Wrote " + std::to_string(screenshots.Count()) + " screenshot(s) for " + std::to_string(frames) +
                      " frame(s)");
        if (screenshots.Failed() > 0 && exitCode == 0) exitCode = 1;
        if (int signal = stopSignals.Received(); signal != 0) {
            Log::Info(std::string("Stopped by ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
            if (exitCode == 0) exitCode = 128 + signal;
        }
    }
    // Every change is already committed; closing also folds the write-ahead log into the file.
    Preferences::Close();
    ScreenCapture::SetFrameProvider(nullptr);
    SceneFile::SetActivationWaitsForLoad(false);
    device.reset();
    AudioDevice::Close();
    return exitCode;
}

}  // namespace engine
