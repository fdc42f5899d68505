#include "engine/core/ProcessContext.h"

#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/localization/Localization.h"
#include "engine/platform/HostPage.h"
#include "engine/platform/Platform.h"
#include "engine/scene2d/SortingLayers.h"
#include "engine/ui/ImmediateGui.h"

namespace engine {

namespace {

struct LayerState {
    std::string name;
    std::function<void()> reset;
};

// Filled while files start up and while state is first made; never destroyed, so that a file's
// start-up registration finds it, whatever the order of start-up.
std::vector<LayerState>& Registry() {
    static auto* const registry = new std::vector<LayerState>();
    return *registry;
}

}  // namespace

ProcessContext::ProcessContext() {
    ResetAll();
}

ProcessContext::~ProcessContext() {
    ResetAll();
}

void ProcessContext::Restart() {
    ResetAll();
}

bool ProcessContext::RegisterLayerState(std::string name, std::function<void()> reset) {
    if (reset) Registry().push_back({std::move(name), std::move(reset)});
    return true;
}

void ProcessContext::ResetAll() {
    // A reset may make state that registers itself (a layer's first use); it is fresh already.
    const std::size_t count = Registry().size();
    for (std::size_t i = count; i-- > 0;) {
        std::function<void()> reset = Registry()[i].reset;
        reset();
    }
    Platform::ResetForTests();
    Input::Reset();
    Localization::Reset();
    HostPage::Reset();
    ImmediateGui::Reset();
    SortingLayers::Reset();
}

}  // namespace engine
