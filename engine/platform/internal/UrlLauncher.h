#pragma once
// Hands an address to the system to open, for Platform::OpenURL once it has checked the address.
// One implementation per build (platform/desktop: the URL handler program; platform/web: a new
// tab of the browser).
#include <string>

namespace engine::internal {

// False (with an error line) when it could not be handed on. `handler` is the desktop's URL
// handler program; the web build has none.
bool LaunchUrl(const std::string& url, const std::string& handler);

}  // namespace engine::internal
