#pragma once
// Turns an asset path into a resource path: "Assets/Resources/ItemSprites/hat.png" → "ItemSprites/hat".
#include <string>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"

namespace game {

class PathSetting : public engine::Component {
    ENGINE_CLASS(PathSetting, engine::Component)
public:
    static constexpr const char* resFolder = "Resources/";
    std::string iconPathFind = "Resources/ItemSprites";  // not read by the program
    std::string iconsPathsReply = "ItemIcons/";          // not read by the program

    // Keeps what follows the first `resFol`, then removes ".png" and ".jpg" wherever they occur.
    static void MakeImageResourcePath(std::string& path, const std::string& resFol = resFolder);

private:
    static void Reflect(engine::ClassBuilder<PathSetting>& b);
};

}  // namespace game
