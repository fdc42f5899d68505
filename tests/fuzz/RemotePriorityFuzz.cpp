// The remote priority file, as downloaded or cached: any text is read or refused, never more, and
// an accepted file applies to a set of adapters without error.
#include <cstdlib>
#include <memory>

#include "FuzzInput.h"
#include "ads/priority/RemotePriorityAndDisabling.h"
#include "tests/ads/support/FakeAdsImplementation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    std::optional<ads::InfoFile> file = ads::RemotePriorityAndDisabling::TryParse(fuzz::Text(data, size));
    if (!file) return 0;
    ads::ImplementationList all = {
        std::make_shared<ads::testing::FakeAdsImplementation>("Admob", "admob"),
        std::make_shared<ads::testing::FakeAdsImplementation>("Kidoz", "kidoz_standalone"),
        std::make_shared<ads::testing::FakeAdsImplementation>("OryxAds", "oryxads_standalone"),
    };
    ads::ImplementationList used, removed;
    ads::RemotePriorityAndDisabling().RemoveUnusedAndSort(*file, all, used, removed);
    // Every adapter ends up in exactly one of the two lists.
    if (used.size() + removed.size() != all.size()) std::abort();
    return 0;
}
