// The publishing tool's checks of a priority file: any text is refused with reasons or accepted,
// never both, and an accepted one is what the game reads, of known ids only, each once.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "ads/priority/RemotePriorityAndDisabling.h"
#include "build_tools/PriorityPublisher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::vector<std::string> known = {"admob", "kidoz_standalone", "oryxads_standalone"};
    const build_tools::PriorityPublisher publisher(known);
    const std::string_view text = fuzz::Text(data, size);
    const std::vector<std::string> refusals = publisher.Refusals(text, /*allowEmpty=*/false);
    const std::optional<ads::InfoFile> file = ads::RemotePriorityAndDisabling::TryParse(text);
    if (!file && refusals.empty()) std::abort();
    if (!refusals.empty()) return 0;
    if (file->ads_priority.empty()) std::abort();
    std::set<std::string> seen;
    for (const std::string& id : file->ads_priority)
        if (std::find(known.begin(), known.end(), id) == known.end() || !seen.insert(id).second) std::abort();
    build_tools::PriorityPublisher::DescribeChanges(file, *file);
    build_tools::PriorityPublisher::DescribeChanges(std::nullopt, *file);
    return 0;
}
