#pragma once
// Command-line options of a game executable.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
    bool headless = false;            // no window: software rendering, fixed time step
    std::optional<long> frames;       // stop after this many frames
    std::optional<double> seconds;    // stop after this many seconds of game-loop time
    std::string inputScript;          // scripted input file (JSON), empty for none
    std::string screenshotPath;       // write rendered frames as PNG here ("frame.png" → frame_0001.png …)
    double screenshotEvery = 0;       // seconds between screenshots; 0 = only the last frame
    bool drawAll = false;             // headless: draw every frame, as a window does, though nobody
                                      // sees them (measuring what a frame costs, start-up included)
    std::string device;               // device profile name, empty for the default
    int screenWidth = 0;              // pixels: the profile's screen at this size (a window of that
    int screenHeight = 0;             // shape, landscape when wider than high); 0 keeps the profile's
    std::string dataDir;              // persistent data folder, empty for the default
    std::string scene;                // start scene, empty for the game's own
    std::string adWorld;              // simulated ad world: a shipped name or a JSON file; empty: "default"
    double fixedStep = 1.0 / 60.0;    // seconds per frame when headless
    bool help = false;
};

struct AppOptionsResult {
    AppOptions options;
    std::string error;  // empty when the arguments were understood
};

AppOptionsResult ParseAppOptions(const std::vector<std::string>& args);
std::string AppOptionsHelp(const std::string& program);

}  // namespace engine
