#pragma once
// Reads a simulated ad world from JSON. Every member is optional (missing ones keep the defaults
// of AdWorldDescription::Default()); unknown members, wrong types and values out of range are
// errors naming the file and the member's path, e.g.
//   "flaky.json: admob/reward/fill: expected \"always\", \"never\", a chance 0..1 or a list of outcomes".
//
// {
//   "name": "flaky", "seed": 7,
//   "admob" | "kidoz" | "oryxads": {
//     "initLatency": 0.5, "initError": {"code": 1, "message": "..."}, "initRecoversAfter": 3,
//     "thread": "main" | "worker" | "any",
//     "placements": {"rewardedVideo": "reward"},               (OryxAds placement ids)
//     "all": { format },                                        applied to every format first
//     "banner" | "interstitial" | "reward" | "rewardedInterstitial" | "appOpen": { format }
//   },
//   "consent": {"required": true, "formAvailable": true, "updateFailures": 1, "formLoadFailures": 0,
//               "updateError": {...}, "formLoadError": {...}, "latency": 0.3,
//               "answer": "consent" | "decline" | "dismiss" | "player", "answerAfter": 2,
//               "thread": "main"}
// }
// format: {"fill": "always" | "never" | 0.7 | ["fill", "noFill", "error"], "errorChance": 0.1,
//          "latency": 1, "latencyJitter": 0.5, "error": {...}, "noFillError": {...},
//          "openFailureChance": 0, "openError": {...}, "duration": 5,
//          "reward": "beforeClose" | "afterClose" | "never" | 0.1 (seconds after the close),
//          "thread": "worker", "closeAfter": 6 | null, "bannerHeight": 50}
// Seconds are real seconds, 0..3600; chances 0..1.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "sdk/world/AdWorldDescription.h"

namespace sdk::world {

class AdWorldReader {
public:
    // Null with the error in `error` when the document is not a valid world.
    static std::optional<AdWorldDescription> Read(const nlohmann::json& doc, std::string_view label,
                                                  std::string& error);
    // Text of a world; a parse error is reported with its line and column.
    static std::optional<AdWorldDescription> ReadText(std::string_view text, std::string_view label,
                                                      std::string& error);
    static std::optional<AdWorldDescription> ReadFile(const std::filesystem::path& file, std::string& error);
    // A shipped world ("default", "flaky", …: assets/AdWorld/NAME.json) or, when the text names a
    // file (it holds a '/' or ends in ".json"), that file.
    static std::optional<AdWorldDescription> ReadNamedOrFile(std::string_view nameOrFile, std::string& error);
    // The folder of the shipped worlds.
    static std::filesystem::path ShippedFolder();
};

}  // namespace sdk::world
