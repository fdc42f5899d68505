// The web build's frame loop: the browser's animation frames drive the world, the page's canvas
// is the screen and follows the window, input and focus come from the page's events. One
// thread: nothing here waits.
#include <emscripten.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/web/PageInput.h"
#include "engine/log/Log.h"
#include "engine/platform/HostPage.h"
#include "engine/platform/PageScreen.h"
#include "engine/platform/Platform.h"
#include "engine/platform/web/PageBridge.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScreenOverlays.h"
#include "engine/screenshot/ScreenCapture.h"

// clang-format off
EM_JS(float, pv_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(int, pv_touch_screen, (), { return (navigator.maxTouchPoints || 0) > 0 ? 1 : 0; });
// clang-format on

namespace engine {
namespace {

// Lives for the page: the browser calls Frame() until the page goes.
struct WebLoop {
    ApplicationConfig config;
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<World> world;
    double last = 0;
    long frames = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    double factsAge = 0;
    bool drawThisFrame = true;
};

WebLoop* g_loop = nullptr;

// The device profile follows the canvas, so screen size and orientation follow the window.
void FollowCanvas(WebLoop& loop) {
    RenderDevice& device = *loop.device;
    if (device.Width() == loop.screenWidth && device.Height() == loop.screenHeight) return;
    loop.screenWidth = device.Width();
    loop.screenHeight = device.Height();
    PageScreen screen{loop.screenWidth, loop.screenHeight, pv_pixel_ratio(), pv_touch_screen() != 0};
    Platform::SetDeviceProfile(PageDeviceProfile(screen));
    Input::SetScreenSize(Vector2(static_cast<float>(loop.screenWidth), static_cast<float>(loop.screenHeight)));
}

void DrawFrame(WebLoop& loop) {
    if (loop.device->InFrame()) return;
    loop.device->BeginFrame(Color::Black());
    // The canvas is sized at the frame's start; what is drawn uses that size.
    FollowCanvas(loop);
    if (loop.config.draw) loop.config.draw(*loop.world, *loop.device);
    ScreenOverlays::DrawAll(*loop.device);
}

void Frame() {
    WebLoop& loop = *g_loop;
    double now = emscripten_get_now() / 1000.0;
    double dt = std::min(now - loop.last, loop.config.maxFrameSeconds);
    loop.last = now;
    loop.factsAge += dt;
    if (loop.factsAge >= 1) {
        loop.factsAge = 0;
        PageBridge::RefreshFacts();
    }
    Input::BeginFrame();
    PageInput::Install().Flush();
    HostPage::DeliverQueuedCalls();
    loop.world->Step(dt);
    if (loop.config.afterFrame) loop.config.afterFrame(*loop.world);
    AudioDevice::Update(dt);
    if (loop.device->InFrame()) loop.device->EndFrame();
    if (++loop.frames == 1) PageBridge::NotifyGameReady();
    if (Platform::QuitRequested()) {
        // A page cannot close itself; the game stops, silent, and the last frame stays.
        Log::Info("The game has quit");
        AudioDevice::Close();
        emscripten_cancel_main_loop();
    }
}

}  // namespace

int Application::Run(const AppOptions& options, const ApplicationConfig& config) {
    PageBridge::Install();
    // Files the game writes (caches, gallery pictures) live in the page's memory.
    Platform::SetPersistentDataPath(options.dataDir.empty() ? "/persistent" : options.dataDir);

    auto* loop = new WebLoop();
    loop->config = config;
    loop->device = RenderDevice::CreateCanvas();
    AudioDevice::Open();
    Input::Reset();
    FollowCanvas(*loop);
    PageInput::Install().SetFocusCallback([](bool focused) {
        Log::Trace(focused ? "The page has the focus again" : "The page lost the focus");
        Platform::SetFocus(focused);
    });
    // Scenes are read on the main thread: activation waits for the read instead of a worker.
    SceneFile::SetActivationWaitsForLoad(true);

    loop->world = std::make_unique<World>();
    WebLoop* l = loop;
    loop->world->AddEndOfFrameCallback([l] {
        if (l->drawThisFrame) DrawFrame(*l);
    });
    ScreenCapture::SetFrameProvider([l]() {
        DrawFrame(*l);
        return l->device->CaptureFrame();
    });
    if (config.displayChosen) config.displayChosen(true);
    if (config.setup) config.setup(*loop->world);
    std::string scene = options.scene.empty() ? config.startScene : options.scene;
    if (!scene.empty() && !loop->world->LoadScene(scene)) {
        Log::Error("The start scene '" + scene + "' could not be loaded");
        return 2;
    }
    g_loop = loop;
    loop->last = emscripten_get_now() / 1000.0;
    // Never returns: the browser calls Frame() on each animation frame from here on.
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}

}  // namespace engine
