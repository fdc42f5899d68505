#include "engine/platform/internal/UrlLauncher.h"

#include <emscripten.h>

EM_JS(void, PageOpen, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

namespace engine::internal {

bool LaunchUrl(const std::string& url, const std::string&) {
    // A new tab of the browser; the page's pop-up rules decide whether it opens.
    PageOpen(url.c_str());
    return true;
}

}  // namespace engine::internal
