#include "ads/house/StoreLinkOpener.h"

#include "engine/platform/Platform.h"
#include "shell/config/WebLinks.h"

namespace ads {

void StoreLinkOpener::Open(const std::string& url) {
    // House ads link to store apps as well as web pages.
    shell::WebLinks::AllowStoreSchemes();
    engine::Platform::OpenURL(url);
}

}  // namespace ads
