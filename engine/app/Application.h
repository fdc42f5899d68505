#pragma once
// The frame loop of a game executable: a window (or headless software rendering), input from
// SDL or a script, the world's frames on the real clock (or a fixed step headless), drawing and
// screenshots. The game supplies its set-up and its drawing through ApplicationConfig.
#include <functional>
#include <string>

#include "engine/app/AppOptions.h"

namespace engine {

class RenderDevice;
class World;

struct ApplicationConfig {
    std::string title = "Game";
    std::string startScene;                            // used when the options name none
    std::function<void(World&)> setup;                 // registers classes, installs hooks
    std::function<void(World&, RenderDevice&)> draw;   // draws a frame (between Begin/EndFrame); headless
                                                       // runs draw only frames that are captured
    std::function<void(World&)> afterFrame;            // after every frame's step (tests, tools)
    // Once, before set-up: true when a window (or a web page) shows the frames to a person, false
    // for a headless run (also one that fell back to headless for want of a display).
    std::function<void(bool shownToAPerson)> displayChosen;
    double maxFrameSeconds = 0.1;                      // a longer real frame counts as this long
};

class Application {
public:
    // Returns the process exit code: 0; 1 when a screenshot could not be written; 2 for bad
    // options or a failed start; 128 + the signal when SIGINT or SIGTERM stopped the run.
    static int Run(const AppOptions& options, const ApplicationConfig& config);
    // A numbered screenshot path: "out/frame.png", 3 → "out/frame_0003.png".
    static std::string NumberedPath(const std::string& path, int index);
};

}  // namespace engine
