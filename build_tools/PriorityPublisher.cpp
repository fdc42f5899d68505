/*
 * Checks a priority file and puts it in place for the server, reporting either why it was refused
 * or what changed. Publish drives the run: it validates the application id, reads the file within
 * a size limit, collects the refusals, reads the file published before, replaces it and describes
 * the difference. Nothing is written until the refusals are empty, and the old list has to be read
 * before the replacement. The only state is the list of known network ids, fixed at construction,
 * so one publisher serves the store whose ids it was given.
 */
#include "build_tools/PriorityPublisher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "ads/adapter_set/AdsImplementationsSetBuilder.h"
#include "ads/house/HouseAdImplementation.h"
#include "ads/priority/RemotePriorityAndDisabling.h"
#include "ads/priority/RemotePriorityUriProvider.h"
#include "engine/core/LogText.h"
#include "engine/core/World.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/AtomicFile.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"
#include "shell/config/AppConfigProvider.h"
#include "shell/config/IAppConfigProvider.h"
#include "shell/external/ExternalCmdsService.h"
#include "shell/external/IExternalCmdsService.h"

namespace build_tools {

namespace fs = std::filesystem;

namespace {

std::string Joined(const std::vector<std::string>& items) {
    if (items.empty()) return "(none)";
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

// An id as it stands in the file may hold anything: escaped and cut as in the game's log.
std::string Quoted(std::string_view id) { return "'" + engine::LogText::Quote(id, 64) + "'"; }

// One line for any number of ids: the first few named, the rest counted.
std::string Named(const std::vector<std::string>& ids) {
    // Were the limit 3, five ids would give three quoted names and "and 2 more", which keeps the
    // message short however long the list is.
    const std::size_t shown = std::min(ids.size(), ads::RemotePriorityAndDisabling::UNKNOWN_IDS_NAMED);
    std::string text;
    for (std::size_t i = 0; i < shown; ++i) text += (i ? ", " : "") + Quoted(ids[i]);
    if (ids.size() > shown) text += " and " + std::to_string(ids.size() - shown) + " more";
    return text;
}

std::optional<std::string> ReadSmallFile(const fs::path& path, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "'" + path.string() + "' is not a file";
        return std::nullopt;
    }
    // The size is asked for before anything is read, so an oversized file is never loaded. A file
    // of exactly MAX_FILE_BYTES still passes.
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > PriorityPublisher::MAX_FILE_BYTES) {
        error = "'" + path.string() + "' is larger than " + std::to_string(PriorityPublisher::MAX_FILE_BYTES) +
                " bytes, too large for a priority file";
        return std::nullopt;
    }
    std::optional<std::string> text = engine::Resources::ReadFile(path);
    if (!text) error = "can't read '" + path.string() + "'";
    return text;
}

}  // namespace

PriorityPublisher::PriorityPublisher(std::vector<std::string> networkIds) : _networkIds(std::move(networkIds)) {}

std::vector<std::string> PriorityPublisher::NetworkPriorityIds(shell::StoreId store) {
    // The adapters themselves say their ids: the set the game builds for the store, made in a
    // world of its own and thrown away.
    engine::World world;
    // The container is declared after the world it is given, so it is destroyed first. The two
    // services are bound before CompleteInstallation, and the builder gets the container only
    // after it.
    engine::DiContainer container{world};
    container.Bind<shell::IExternalCmdsService>().To<shell::ExternalCmdsService>().FromNewComponentOnNewObject();
    container.BindInterfacesAndSelfTo<shell::AppConfigProvider, shell::IAppConfigProvider>();
    container.CompleteInstallation();
    ads::AdsImplementationsSetBuilder builder;
    std::vector<std::string> ids;
    // Empty entries are skipped and house adapters are told apart by their type, not by their id.
    // A house id left in here would be accepted as known in a priority file.
    for (const auto& impl : builder.Build(nullptr, container, store))
        if (impl && !dynamic_cast<const ads::HouseAdImplementation*>(impl.get())) ids.push_back(impl->PriorityId());
    return ids;
}

bool PriorityPublisher::IsValidAppId(std::string_view appId) {
    // Turning down a leading "." rules out "." and ".." as folder names, and "/" is not among the
    // accepted characters, so the id stays a single path part. The ranges are spelled out so that
    // the result does not depend on the locale.
    if (appId.empty() || appId.size() > 128 || appId.front() == '.') return false;
    return std::all_of(appId.begin(), appId.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

// The id must have passed IsValidAppId, which is not repeated here: the "/" operator of a path
// drops `folder` when the right side is absolute.
fs::path PriorityPublisher::PublishedPath(const fs::path& folder, std::string_view appId, shell::StoreId store) {
    return folder / fs::path(std::string(appId)) / (ads::RemotePriorityUriProvider::StoreAlias(store) + ".json");
}

std::vector<std::string> PriorityPublisher::Refusals(std::string_view text, bool allowEmpty) const {
    // The game's own reader decides. Only when it gives nothing is the text parsed again as plain
    // JSON, to find a reason: broken JSON, a list that is too long, or any other shape. Each of
    // these returns at once, as there is no list to check further.
    std::optional<ads::InfoFile> file = ads::RemotePriorityAndDisabling::TryParse(text);
    if (!file) {
        engine::JsonError error;
        std::optional<nlohmann::json> doc = engine::JsonText::Parse(text, error);
        if (!doc) return {"not JSON: " + error.reason + " at " + error.position};
        constexpr std::size_t bound = ads::RemotePriorityAndDisabling::MAX_PRIORITY_IDS;
        if (doc->is_object() && doc->contains("ads_priority") && (*doc)["ads_priority"].is_array() &&
            (*doc)["ads_priority"].size() > bound)
            return {"the list has " + std::to_string((*doc)["ads_priority"].size()) + " ids; the game reads none of a list longer than " +
                    std::to_string(bound)};
        return {"the game does not read it: it must be an object whose \"ads_priority\" is a list of texts"};
    }
    std::vector<std::string> refusals;
    const std::vector<std::string>& list = file->ads_priority;
    if (list.empty() && !allowEmpty)
        refusals.push_back("the list is empty, which turns every network off; give --allow-empty if that is meant");
    std::vector<std::string> unknown, twice;
    std::set<std::string> seen;
    for (const std::string& id : list) {
        // With known ids a and b, the list a, x, a, x, a gives x once as unknown and a once as
        // repeated. A repeated unknown id is reported only as unknown, and a third a is not added
        // again.
        const bool known = std::find(_networkIds.begin(), _networkIds.end(), id) != _networkIds.end();
        const bool first = seen.insert(id).second;
        if (!known && first) unknown.push_back(id);
        if (known && !first && std::find(twice.begin(), twice.end(), id) == twice.end()) twice.push_back(id);
    }
    // From here the refusals add up, so one run can report unknown and repeated ids together. With
    // no network ids at all, every id is unknown and the known ones read "(none)".
    const std::string knownIds = " for this store (known: " + Joined(_networkIds) + ")";
    if (unknown.size() == 1) refusals.push_back("unknown adapter id " + Named(unknown) + knownIds);
    if (unknown.size() > 1)
        refusals.push_back(std::to_string(unknown.size()) + " unknown adapter ids" + knownIds + ": " + Named(unknown));
    if (twice.size() == 1) refusals.push_back("adapter id " + Named(twice) + " is listed more than once");
    if (twice.size() > 1)
        refusals.push_back(std::to_string(twice.size()) + " adapter ids are listed more than once: " + Named(twice));
    return refusals;
}

std::vector<std::string> PriorityPublisher::DescribeChanges(const std::optional<ads::InfoFile>& before,
                                                            const ads::InfoFile& after) {
    const std::vector<std::string> empty;
    // `old` refers to one of two named lists, so nothing is copied and the reference stays valid
    // to the end. No earlier file and an earlier empty list both compare as empty, but only the
    // first is shown as "(nothing published before)".
    const std::vector<std::string>& old = before ? before->ads_priority : empty;
    if (before && old == after.ads_priority) return {"no change: " + Joined(after.ads_priority)};
    auto missingFrom = [](const std::vector<std::string>& from, const std::vector<std::string>& in) {
        std::vector<std::string> out;
        for (const std::string& id : from)
            if (std::find(in.begin(), in.end(), id) == in.end()) out.push_back(id);
        return out;
    };
    // From a, b to b, c the lines are "order: a, b -> b, c", "added: c" and "removed: a". A mere
    // change of order shows in the first line, with "(none)" in the other two.
    return {
        "order: " + (before ? Joined(old) : std::string("(nothing published before)")) + " -> " +
            Joined(after.ads_priority),
        "added: " + Joined(missingFrom(after.ads_priority, old)),
        "removed: " + Joined(missingFrom(old, after.ads_priority)),
    };
}

bool PriorityPublisher::ReplaceFile(const fs::path& path, std::string_view text, std::string& error) {
    std::error_code ec;
    const fs::path folder = path.parent_path();
    fs::create_directories(folder, ec);
    if (ec) {
        error = "can't create '" + folder.string() + "': " + ec.message();
        return false;
    }
    struct stat old {};
    // The old time is taken before the replacement, since afterwards the path leads to the new
    // file.
    const bool hadOld = ::stat(path.c_str(), &old) == 0;
    // The callback works on the temporary file, so text and time are both settled before the new
    // file takes the name. An empty text means success and any other is the reason for failure.
    std::string reason = engine::AtomicFile::Replace(path, [&](const fs::path& temp) -> std::string {
        std::string written = engine::AtomicFile::WriteInto(temp, text);
        if (!written.empty()) return written;
        struct stat now {};
        // Only whole seconds count: with the old file at 100 and the new one at 100, the time
        // becomes 101. If the old one already stands ahead at 105, the new one gets 106, so the
        // time still moves forward.
        if (!hadOld || ::stat(temp.c_str(), &now) != 0 || now.st_mtim.tv_sec > old.st_mtim.tv_sec) return {};
        // nginx's tag is the time and the size: a new text within the same second must move the
        // time on, or a cache in front keeps the old list.
        std::string readError;
        // The same text may keep the same tag, so its time is left alone. An old file that can't
        // be read is treated as different.
        if (auto oldText = ReadSmallFile(path, readError); oldText && *oldText == text) return {};
        const struct timespec times[2] = {{0, UTIME_NOW}, {old.st_mtim.tv_sec + 1, 0}};
        return ::utimensat(AT_FDCWD, temp.c_str(), times, 0) == 0 ? std::string() : std::strerror(errno);
    });
    if (!reason.empty()) {
        error = "can't replace '" + path.string() + "': " + reason;
        return false;
    }
    return true;
}

PublishResult PriorityPublisher::Publish(const PublishRequest& request) const {
    PublishResult result;
    // Checked first because the id becomes part of the target path; the refusal quotes it in
    // escaped form.
    if (!IsValidAppId(request.appId)) {
        result.refusals.push_back("bad application id " + Quoted(request.appId));
        return result;
    }
    std::string error;
    std::optional<std::string> text = ReadSmallFile(request.file, error);
    if (!text) {
        result.refusals.push_back(error);
        return result;
    }
    result.refusals = Refusals(*text, request.allowEmpty);
    if (!result.refusals.empty()) return result;

    const fs::path target = PublishedPath(request.publishFolder, request.appId, request.store);
    std::optional<ads::InfoFile> before;
    std::error_code ec;
    // With no file there `before` stays unset, which DescribeChanges tells apart from an empty
    // list.
    if (fs::exists(target, ec)) {
        std::string oldError;
        if (std::optional<std::string> oldText = ReadSmallFile(target, oldError))
            before = ads::RemotePriorityAndDisabling::TryParse(*oldText);
        // A published file the game cannot read counts as an empty list.
        if (!before) before = ads::InfoFile{};
    }
    if (!ReplaceFile(target, *text, error)) {
        result.refusals.push_back(error);
        return result;
    }
    result.published = true;
    // The second parse can be used without a test: Refusals came back empty for this same text,
    // which it does only when TryParse succeeds.
    result.changes = DescribeChanges(before, *ads::RemotePriorityAndDisabling::TryParse(*text));
    return result;
}

}  // namespace build_tools
