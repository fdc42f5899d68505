#include "ads/house/StoreLinkOpener.h"

#include "shell/config/WebLinks.h"
#include "shell/gate/ParentalGate.h"

namespace ads {

// Behind the grown-up's gate where the store asks for one. House ads link to store apps as well
// as web pages; where there are no store apps, to the store's web page.
void StoreLinkOpener::Open(const std::string& url) {
    shell::WebLinks::AllowStoreSchemes();
    shell::ParentalGate::OpenLink(shell::WebLinks::ForThisPlatform(url));
}

}  // namespace ads
