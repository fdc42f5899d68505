// Calls of the hosting web page (PageCallInput.h), each checked, then delivered to a live command
// channel as the page would call it. Properties: a refusal says why; a command name that parses
// names itself again.
#include <cstdlib>
#include <memory>

#include "FuzzInput.h"
#include "PageCallInput.h"
#include "engine/EngineClasses.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/HostPage.h"
#include "shell/external/ExternalCmdsService.h"
#include "shell/external/PageCallReader.h"

namespace {

engine::World* g_world = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    engine::RegisterEngineClasses();
    engine::ClassRegistry::Add<shell::ExternalCmdsService>();
    g_world = new engine::World();
    auto* service = g_world->CreateObject("ExternalCmdsService")->AddComponent<shell::ExternalCmdsService>();
    // Answer slots filled, so that answers run through to a callback.
    service->GetCurrentLang([](const std::string&) {});
    service->GetAutentificationState([](bool) {});
    service->GetRateAvailiableState([](bool) {});
    service->TryToLogin([](bool) {});
    service->GetCurrentDomain([](const std::string&) {});
    engine::HostPage::ClearOutgoingCalls();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!g_world) LLVMFuzzerInitialize(nullptr, nullptr);
    const engine::PageCall call = fuzz::PageCallFrom(fuzz::Text(data, size));
    std::string error;
    if (shell::PageCallReader::Check(call, error) != error.empty()) std::abort();
    if (call.argument) {
        if (auto id = shell::ParseExternalRecieveCmdId(*call.argument)) {
            if (shell::ParseExternalRecieveCmdId(shell::ToString(*id)) != id) std::abort();
        }
    }
    engine::HostPage::Receive(call);
    engine::HostPage::ClearOutgoingCalls();
    return 0;
}
