#include "ads/house/StoreLinkOpener.h"

#include "shell/gate/ParentalGate.h"

namespace ads {

// Behind the grown-up's gate where the store asks for one.
void StoreLinkOpener::Open(const std::string& url) { shell::ParentalGate::OpenLink(url); }

}  // namespace ads
