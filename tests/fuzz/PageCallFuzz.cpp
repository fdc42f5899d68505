// Calls of the hosting web page (PageCallInput.h), each checked, then delivered to a live command
// channel as the page would call it. Properties: a refusal says why; a command name that parses
// names itself again.
#include <cstdlib>

#include "FuzzInput.h"
#include "PageCallInput.h"
#include "engine/EngineClasses.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/ProcessContext.h"
#include "engine/core/World.h"
#include "engine/platform/HostPage.h"
#include "shell/external/ExternalCmdsService.h"
#include "shell/external/PageCallReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    engine::RegisterEngineClasses();
    engine::ClassRegistry::Add<shell::ExternalCmdsService>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::PageCall call = fuzz::PageCallFrom(fuzz::Text(data, size));
    std::string error;
    if (shell::PageCallReader::Check(call, error) != error.empty()) std::abort();
    if (call.argument) {
        if (auto id = shell::ParseExternalRecieveCmdId(*call.argument)) {
            if (shell::ParseExternalRecieveCmdId(shell::ToString(*id)) != id) std::abort();
        }
    }
    // Each call in a fresh process, to a new channel whose answer slots are filled, so that
    // answers run through to a callback whatever the inputs before.
    engine::ProcessContext process;
    engine::World world;
    auto* service = world.CreateObject("ExternalCmdsService")->AddComponent<shell::ExternalCmdsService>();
    service->GetCurrentLang([](const std::string&) {});
    service->GetAutentificationState([](bool) {});
    service->GetRateAvailiableState([](bool) {});
    service->TryToLogin([](bool) {});
    service->GetCurrentDomain([](const std::string&) {});
    engine::HostPage::Receive(call);
    return 0;
}
