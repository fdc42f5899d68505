/*
 * Passes the build's constants to the engine in two steps: Apply first gives the platform the
 * name, company, identifier and version, then sets the user agent for web requests. Both draw on
 * the same name and version constants, so the two cannot disagree.
 */
#include "shell/config/ProductIdentity.h"

#include "engine/net/WebRequest.h"
#include "engine/platform/Platform.h"
#include "shell/config/AppStatic.h"
#include "shell/config/BuildSettings.h"

namespace shell {

void ProductIdentity::Apply() {
    engine::ProductInfo info;
    info.productName = std::string(BuildSettings::PRODUCT_NAME);
    info.companyName = std::string(BuildSettings::COMPANY_NAME);
    info.identifier = std::string(AppStatic::UniqueAppId);
    info.version = std::string(BuildSettings::PRODUCT_VERSION);
    engine::Platform::SetProductInfo(std::move(info));
    engine::WebRequest::SetUserAgent(WebUserAgent());
}

std::string ProductIdentity::WebUserAgent() {
    return std::string(BuildSettings::PRODUCT_NAME) + "/" + std::string(BuildSettings::PRODUCT_VERSION);
}

}  // namespace shell
