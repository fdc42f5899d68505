#pragma once
// Orders and disables the network adapters by the store's priority file: downloads it once per
// start, caches the last good download in the persistent data folder, and falls back to the cache,
// then the built-in copy, then the build order. Main thread only; the download is polled once a
// frame on a routine player. One per container (the composition root binds it); it keeps no state
// between runs.
//
// Every log line starts with "RemotePriority - ".
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/contracts/IAdsDebugInfo.h"
#include "ads/priority/InfoFile.h"
#include "engine/core/Routine.h"
#include "shell/runtime/BaseLogScript.h"

namespace engine {
class Component;
}

namespace ads {

class RemotePriorityAndDisabling final : public shell::BaseLogScript {
public:
    static constexpr double TIMEOUT = 1.0;       // seconds of game time before the interim result
    static constexpr double ABORT_TIMEOUT = 60;  // seconds of real time for the whole request
    // No store builds more than a handful of adapters; a longer list is a broken or hostile file
    // whose apply and log would stall the frame at every start, so it is refused as not parsed.
    static constexpr std::size_t MAX_PRIORITY_IDS = 256;
    // Unknown ids named in their one error line; the rest are only counted.
    static constexpr std::size_t UNKNOWN_IDS_NAMED = 5;

    RemotePriorityAndDisabling();

    // `all`: the network adapters in build order. `used` receives the allowed ones in priority
    // order; `removed` the disabled ones (both are shared with the caller, who reads them in the
    // callbacks). The download runs on `corPlayer` and stops with it. `onTimeOut` runs at most
    // once, when the download is slow (`used` then holds the interim result); `onFinish` once when
    // it has ended. Neither runs while no network is reachable. Returns at once.
    void Process(ImplementationList all, std::shared_ptr<ImplementationList> used,
                 std::shared_ptr<ImplementationList> removed, engine::Component* corPlayer,
                 std::function<void()> onTimeOut, std::function<void()> onFinish);

    // True when the built-in copy of the target store exists and parses.
    bool CheckResourceRemotePriorityFile() const;

    // A file with an "ads_priority" list of at most MAX_PRIORITY_IDS texts; nothing for anything
    // else (not JSON, no such list, the literal null, an entry that is not a text, a longer list).
    static std::optional<InfoFile> TryParse(std::string_view text);
    // Puts the adapters of `all` listed in `file` into `used`, in the file's order, and the others
    // into `removed` (replacing what an earlier apply put there).
    void RemoveUnusedAndSort(const InfoFile& file, const ImplementationList& all, ImplementationList& used,
                             ImplementationList& removed) const;

    // The persistent data folder + "/RemotePriority.json".
    static std::filesystem::path CacheFilePath();
    // Replaces the cache atomically: a temporary file in the same folder, flushed to disk, then
    // renamed over the old one, so a kill at any moment leaves the old or the new text whole.
    // False, with an error logged, when it could not be written (the old cache stays).
    bool SaveCache(std::string_view text) const;

private:
    struct Run;

    std::optional<InfoFile> LoadResource() const;
    std::optional<InfoFile> LoadCache() const;
    void LoadExistsPriorities(Run& run) const;
    void OnDownloadEnded(Run& run, std::optional<InfoFile> file) const;
    engine::Routine Download(std::shared_ptr<Run> run, std::string link) const;
    void LogError(std::string_view text) const;
    void LogList(std::string_view title, const std::vector<std::string>& items) const;
    void LogUnknownIds(const std::vector<std::string_view>& ids) const;
    std::string ResourcePath() const;
};

}  // namespace ads
