#include "game/scene/PathSetting.h"

namespace game {

void PathSetting::Reflect(engine::ClassBuilder<PathSetting>& b) {
    b.Field("iconPathFind", &PathSetting::iconPathFind).Field("iconsPathsReply", &PathSetting::iconsPathsReply);
}

void PathSetting::MakeImageResourcePath(std::string& path, const std::string& resFol) {
    std::size_t at = path.find(resFol);
    // Without the folder name the first (length − 1) characters go, as the original does.
    std::size_t cut = at == std::string::npos ? (resFol.empty() ? 0 : resFol.size() - 1) : at + resFol.size();
    path = cut < path.size() ? path.substr(cut) : std::string();
    for (const char* ext : {".png", ".jpg"}) {
        std::string e(ext);
        for (std::size_t p; (p = path.find(e)) != std::string::npos;) path.erase(p, e.size());
    }
}

}  // namespace game
