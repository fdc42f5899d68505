// Calls the hosting web page makes into the game (PageCallInput.h), through HostPage's queue to a
// receiver. What the reader accepts is a plain name and valid UTF-8 of bounded size without a NUL;
// what the receiver gets is the call exactly as the page made it, argument or none.
#include <cstdlib>
#include <optional>

#include "FuzzInput.h"
#include "PageCallInput.h"
#include "engine/core/ProcessContext.h"
#include "engine/platform/HostPage.h"
#include "shell/external/PageCallReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const engine::PageCall call = fuzz::PageCallFrom(fuzz::Text(data, size));
    std::string error;
    if (shell::PageCallReader::Check(call, error)) {
        if (!error.empty() || call.objectName.empty() || call.operation.empty()) std::abort();
        if (call.argument && (call.argument->size() > shell::PageCallReader::MAX_ARGUMENT_BYTES ||
                              !shell::PageCallReader::IsValidUtf8(*call.argument) ||
                              call.argument->find('\0') != std::string::npos))
            std::abort();
    } else if (error.empty()) {
        std::abort();  // a refusal always says why
    }
    (void)engine::HostPage::IsValidFunctionName(call.objectName);

    // Each call in a fresh process: no receiver and nothing queued before it, none left after it.
    engine::ProcessContext process;
    (void)engine::HostPage::Receive(call);  // held: nothing can answer yet
    std::optional<engine::PageCall> got;
    int deliveries = 0;
    engine::HostPage::RegisterReceiver(call.objectName, call.operation, [&](const engine::PageCall& c) {
        got = c;
        ++deliveries;
    });
    engine::HostPage::Post(call);
    engine::HostPage::DeliverQueuedCalls();
    if (deliveries != 2 || got != call) std::abort();
    return 0;
}
