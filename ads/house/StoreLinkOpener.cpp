#include "ads/house/StoreLinkOpener.h"

#include "engine/platform/Platform.h"

namespace ads {

void StoreLinkOpener::Open(const std::string& url) { engine::Platform::OpenURL(url); }

}  // namespace ads
