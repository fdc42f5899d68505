#pragma once
#include <string_view>

namespace shell {

struct AppStatic {
    // Application identifier: the package name and the name of the configuration resource.
    static constexpr std::string_view UniqueAppId = "com.quillfable.pavlette";
};

}  // namespace shell
