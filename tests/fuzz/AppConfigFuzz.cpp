// The application's configuration file: any text is read or refused with an error, never more.
#include <stdexcept>

#include "FuzzInput.h"
#include "shell/config/AppConfigReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    try {
        (void)shell::AppConfigReader::Parse(fuzz::Text(data, size), "fuzz.json");
    } catch (const std::runtime_error&) {
        // Refused with a message: the expected outcome for bad text.
    }
    return 0;
}
