#include "engine/core/ProcessContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/HostPage.h"
#include "engine/platform/Platform.h"

using engine::ProcessContext;

namespace {

using Seq = std::vector<std::string>;

// What the two layers below heard; registrations last for the process, so they only touch this.
Seq& Heard() {
    static Seq heard;
    return heard;
}

// Registered as the layers above the engine do it, the lower one first.
const bool LOWER_REGISTERED = ProcessContext::RegisterLayerState("lower", [] { Heard().push_back("lower"); });
const bool UPPER_REGISTERED = ProcessContext::RegisterLayerState("upper", [] {
    Heard().push_back("upper");
    // The engine's facades are reset after every layer above them, so an upper layer still finds
    // its own state on them while it resets.
    Heard().push_back(engine::Platform::QuitRequested() ? "quit still up" : "quit already gone");
});

// Process-wide state that the engine's own reset must clear, one facade each.
void Dirty() {
    engine::Platform::Quit();
    engine::Input::FeedKey(engine::Key::Escape, true);
    engine::HostPage::Receive({"Probe", "Op", "x"});
}

void ExpectFresh() {
    EXPECT_FALSE(engine::Platform::QuitRequested());
    EXPECT_FALSE(engine::Input::GetKey(engine::Key::Escape));
    EXPECT_EQ(engine::HostPage::QueuedCallCount(), 0u);
}

TEST(ProcessContextTest, MakingRestartingAndDestroyingEachResetEveryLayerUpperFirst) {
    (void)LOWER_REGISTERED, (void)UPPER_REGISTERED;  // registered at load, as a layer does
    const Seq upperFirst{"upper", "quit still up", "lower"};
    Dirty();
    Heard().clear();
    {
        ProcessContext process;
        EXPECT_EQ(Heard(), upperFirst) << "made";
        ExpectFresh();

        Dirty();
        Heard().clear();
        process.Restart();
        EXPECT_EQ(Heard(), upperFirst) << "restarted";
        ExpectFresh();

        Dirty();
        Heard().clear();
    }
    EXPECT_EQ(Heard(), upperFirst) << "destroyed";
    ExpectFresh();
}

TEST(ProcessContextTest, AnEmptyResetIsNotRegistered) {
    Heard().clear();
    EXPECT_TRUE(ProcessContext::RegisterLayerState("empty", nullptr));
    ProcessContext process;  // would throw std::bad_function_call if it had been kept
    EXPECT_EQ(Heard(), (Seq{"upper", "quit already gone", "lower"}));
}

}  // namespace
