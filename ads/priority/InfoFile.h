#pragma once
#include <string>
#include <vector>

namespace ads {

// The remote priority file: the PriorityIds of the adapters to use, highest priority first. An
// adapter that is not listed is disabled.
struct InfoFile {
    std::vector<std::string> ads_priority;
};

}  // namespace ads
