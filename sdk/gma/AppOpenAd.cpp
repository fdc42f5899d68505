/*
 * Passes app-open loads and shows to the shared full-screen code; the orientation goes along only
 * as text, and the null reward callback makes the show unrewarded.
 */
#include "sdk/gma/AppOpenAd.h"

namespace sdk::gma {

void AppOpenAd::Load(const std::string& adUnitId, engine::ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback callback) {
    LoadAs<AppOpenAd>(world::AdFormat::AppOpen, adUnitId, request, std::string(" orientation=") + std::string(engine::ToString(orientation)),
               std::move(callback));
}

void AppOpenAd::Show() { ShowAd(nullptr); }

}  // namespace sdk::gma
