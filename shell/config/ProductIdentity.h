#pragma once
// Hands this product's facts from BuildSettings to the engine, which knows none of them: the
// platform's product name, company, identifier and version, and the user agent of web requests.
#include <string>

namespace shell {

class ProductIdentity {
public:
    // Called once at start-up, before the data folder or a web request is first used.
    static void Apply();
    // "Pavlette/1.0.0": the product's name and version.
    static std::string WebUserAgent();
};

}  // namespace shell
