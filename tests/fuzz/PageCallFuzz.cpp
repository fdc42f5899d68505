// Calls of the hosting web page: "<object>.<entry point>", a line break, then the text argument.
// Each is read, then delivered to a live command channel as the page would call it. Properties:
// a call that is read keeps its name and argument exactly; a command name that parses names
// itself again.
#include <cstdlib>
#include <memory>

#include "FuzzInput.h"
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
    const std::string_view input = fuzz::Text(data, size);
    const std::size_t split = input.find('\n');
    const std::string name(input.substr(0, split));
    const std::string argument(split == std::string_view::npos ? std::string_view{} : input.substr(split + 1));

    std::string error;
    if (auto call = shell::PageCallReader::Read(name, argument, error)) {
        if (call->objectName + "." + call->operation != name || call->argument != argument) std::abort();
        if (!shell::PageCallReader::IsValidUtf8(call->argument)) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    if (auto id = shell::ParseExternalRecieveCmdId(argument)) {
        if (shell::ParseExternalRecieveCmdId(shell::ToString(*id)) != id) std::abort();
    }
    engine::HostPage::Receive(name, argument);
    engine::HostPage::ClearOutgoingCalls();
    return 0;
}
