#pragma once
// Publishes a store's priority file for the ad-configuration server: checks it with the game's
// own reader and against the store's network adapters, then replaces <folder>/<application
// id>/<store alias>.json so that a reader sees the old text or the new one, never a mix.
//
// A file is refused when the game would not read it, when it names an id that no network
// adapter of the store has (the game drops such ids), names one twice, is longer than the
// game reads, or is empty without `allowEmpty` (an empty list turns every network off).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/priority/InfoFile.h"
#include "shell/config/StoreId.h"

namespace build_tools {

struct PublishRequest {
    shell::StoreId store = shell::StoreId::STORE_GOOGLEPLAY;
    std::string appId;                     // becomes a folder name: IsValidAppId must hold
    std::filesystem::path file;            // the priority file to publish
    std::filesystem::path publishFolder;   // the server's root of published files
    bool allowEmpty = false;               // an empty list is meant: the networks go off
};

struct PublishResult {
    bool published = false;
    std::vector<std::string> refusals;  // why not, when not published
    std::vector<std::string> changes;   // against the file published before, when published
};

class PriorityPublisher {
public:
    // Files larger than this are refused unread; a real one is a few hundred bytes.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64 * 1024;

    // `networkIds`: the PriorityIds the store's network adapters have.
    explicit PriorityPublisher(std::vector<std::string> networkIds);

    // The PriorityIds of the network adapters that a build for `store` has (the house adapters
    // take no part in the priority file); empty for a store with none.
    static std::vector<std::string> NetworkPriorityIds(shell::StoreId store);

    // An id the server can serve: letters, digits, '.', '_' and '-', not starting with '.',
    // at most 128 characters.
    static bool IsValidAppId(std::string_view appId);
    // folder / appId / (store alias + ".json"). Throws std::out_of_range for a store without
    // an alias.
    static std::filesystem::path PublishedPath(const std::filesystem::path& folder, std::string_view appId,
                                               shell::StoreId store);

    // Why `text` must not be published; empty when it may be.
    std::vector<std::string> Refusals(std::string_view text, bool allowEmpty) const;
    // "order: ...", "added: ...", "removed: ..." lines from `before` (nothing: no file was
    // published) to `after`; one "no change" line when the lists are equal.
    static std::vector<std::string> DescribeChanges(const std::optional<ads::InfoFile>& before,
                                                    const ads::InfoFile& after);

    PublishResult Publish(const PublishRequest& request) const;

    // Writes `text` to `path` through a temporary file in the same folder (flushed to disk,
    // readable by all, then renamed over), so a reader never opens a part-written file. When
    // the text differs from the old file's, the new modification time is made later than the
    // old one: nginx's ETag is the time in seconds and the size, and two texts of one size
    // written in the same second would otherwise share it. False with `error` set on failure;
    // the old file is then untouched.
    static bool ReplaceFile(const std::filesystem::path& path, std::string_view text, std::string& error);

private:
    std::vector<std::string> _networkIds;
};

}  // namespace build_tools
