#pragma once
// The fixture of a test that starts in a fresh process and leaves one behind: the process context
// is made before the test's own members and set-up, and destroyed after them, so every layer's
// process-wide state (engine facades, ad world, adapters' SDK starts, layer names) is as at start
// on both sides. A test that restarts the program within itself calls RestartProcess().
#include <gtest/gtest.h>

#include "engine/core/ProcessContext.h"

namespace test {

class FreshProcess : public ::testing::Test {
public:
    // Every layer as in a fresh process again; what the test's set-up gave the process (its
    // language, device, network) is for the test to give again, as a new start of the program would.
    void RestartProcess() { _process.Restart(); }

private:
    engine::ProcessContext _process;
};

}  // namespace test
