// The game executable's command line, one argument per line: any arguments are understood or
// refused with an error, and understood numbers are in range.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "engine/app/AppOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    std::vector<std::string> args;
    std::string_view text = fuzz::Text(data, size);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        args.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    const engine::AppOptionsResult parsed = engine::ParseAppOptions(args);
    if (!parsed.error.empty()) return 0;
    const engine::AppOptions& o = parsed.options;
    if (o.frames && *o.frames < 1) std::abort();
    if (o.seconds && !(std::isfinite(*o.seconds) && *o.seconds > 0)) std::abort();
    if (!(std::isfinite(o.screenshotEvery) && o.screenshotEvery >= 0)) std::abort();
    return 0;
}
