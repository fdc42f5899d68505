#pragma once
// Names of saved screenshots.
#include <ctime>
#include <optional>
#include <string>

namespace game {

class ScreenshotFileName {
public:
    // The local time `t` as "yyyyMMddHHmmss"; nullopt when it cannot be formatted.
    static std::optional<std::string> Timestamp(std::time_t t);
    // The name of a gallery picture without extension: the timestamp, or, when there is none,
    // the album name followed by `count`, which then grows by 1.
    static std::string GalleryStem(const std::optional<std::string>& timestamp, const std::string& albumName,
                                   int& count);
    // The development capture's file: <dataFolder>/<width>_<height>_<timestamp>.png.
    static std::string DevelopmentCapturePath(const std::string& dataFolder, int width, int height,
                                              const std::string& timestamp);
};

}  // namespace game
