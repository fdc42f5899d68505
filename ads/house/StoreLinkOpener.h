#pragma once
// The one place where house ads leave the game for a store page or the maker's site.
#include <string>

namespace ads {

class StoreLinkOpener {
public:
    static void Open(const std::string& url);
};

}  // namespace ads
