// Calls the hosting web page makes into the game: "<name>\n<argument>" per input. What the
// reader accepts is a plain name and valid UTF-8 of bounded size without a NUL.
#include <cstdlib>

#include "FuzzInput.h"
#include "engine/platform/HostPage.h"
#include "shell/external/PageCallReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    std::string_view text = fuzz::Text(data, size);
    std::size_t cut = text.find('\n');
    std::string_view name = text.substr(0, cut);
    std::string_view argument = cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
    std::string error;
    if (auto call = shell::PageCallReader::Read(name, argument, error)) {
        if (call->argument.size() > shell::PageCallReader::MAX_ARGUMENT_BYTES ||
            !shell::PageCallReader::IsValidUtf8(call->argument) || call->argument.find('\0') != std::string::npos ||
            call->objectName.empty() || call->operation.empty())
            std::abort();
    } else if (error.empty()) {
        std::abort();  // a refusal always says why
    }
    (void)engine::HostPage::IsValidFunctionName(name);
    (void)engine::HostPage::Receive(std::string(name), std::string(argument));
    return 0;
}
