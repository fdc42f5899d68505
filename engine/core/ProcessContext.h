#pragma once
// The process-wide state of every layer (the engine's facades, the simulated ad world, the ad
// adapters' started SDKs, the game's statics), made fresh and torn down as one.
//
// Make one for the life of the program (the app's main) or of a test (tests/support/FreshProcess):
// making it and destroying it each bring every layer's process-wide state back to how a fresh
// process finds it. The engine resets its own facades; a layer above registers the reset of its
// state once (RegisterLayerState, from the file that owns the state), so the engine knows nothing
// of the layers above it. Resets run in reverse order of registration, the engine's own last, so
// a layer is reset before the layers it stands on.
//
// What is kept across a reset: what the process was started with (the data folder, the console
// and URL switches of the test start-up), files on disk, and the ids that listeners were given
// (a stale id from before cannot remove a new listener). Main thread only; made in a function
// (main, a test), never as a static, so that the state it resets is still there when it goes.
#include <functional>
#include <string>

namespace engine {

class ProcessContext {
public:
    ProcessContext();
    ~ProcessContext();
    ProcessContext(const ProcessContext&) = delete;
    ProcessContext& operator=(const ProcessContext&) = delete;

    // Every layer's process-wide state as in a fresh process, in the order above (a restart of
    // the program within one test).
    void Restart();

    // A layer's process-wide state and how to bring it back to its start; `name` is for reading
    // the registry in a debugger. Returns true so that a file can register at its start-up:
    //   const bool registered = engine::ProcessContext::RegisterLayerState("...", [] { ... });
    static bool RegisterLayerState(std::string name, std::function<void()> reset);

private:
    static void ResetAll();
};

}  // namespace engine
