/*
 * Builds the names of screenshot files from a time, a counter or the screen size, without touching
 * the file system.
 */
#include "game/screenshots/ScreenshotFileName.h"

namespace game {

std::optional<std::string> ScreenshotFileName::Timestamp(std::time_t t) {
    std::tm local{};
    if (!localtime_r(&t, &local)) return std::nullopt;
    char text[32] = {};
    if (std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local) == 0) return std::nullopt;
    // The format yields 4 + 5 × 2 = 14 characters for a four-digit year; the year 12024 would
    // yield 15.
    std::string result(text);
    // Years beyond four digits would make a longer, ambiguous name.
    if (result.size() != 14) return std::nullopt;
    return result;
}

// With a timestamp, count stays untouched. Without one, album "Cats" and count 3 give "Cats3" and
// leave count at 4, so the next fallback name differs.
std::string ScreenshotFileName::GalleryStem(const std::optional<std::string>& timestamp,
                                            const std::string& albumName, int& count) {
    if (timestamp) return *timestamp;
    return albumName + std::to_string(count++);
}

std::string ScreenshotFileName::DevelopmentCapturePath(const std::string& dataFolder, int width, int height,
                                                       const std::string& timestamp) {
    return dataFolder + "/" + std::to_string(width) + "_" + std::to_string(height) + "_" + timestamp + ".png";
}

}  // namespace game
