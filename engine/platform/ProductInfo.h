#pragma once
// The application's own facts. The engine knows none of them: the application hands them to
// Platform::SetProductInfo at start-up, and until then these neutral defaults stand.
#include <string>

namespace engine {

struct ProductInfo {
    std::string productName = "Game";          // shown to the player, e.g. in messages
    std::string companyName = "Company";       // the maker; names the data folder's parent
    std::string identifier = "com.example.game";  // the package name
    std::string version = "1.0.0";             // the product's version, "major.minor.patch"
};

}  // namespace engine
