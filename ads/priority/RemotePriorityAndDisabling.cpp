/*
 * Turns a list of adapter ids into the caller's `used` and `removed` lists. Process packs the
 * lists and callbacks into a shared Run and starts the Download routine, which polls the request
 * frame by frame. If the request is slow, the cache or the built-in copy gives an interim result,
 * and a download that parses later replaces it. RemoveUnusedAndSort applies a file in both cases,
 * so it has to give the right lists when run twice on the same ones.
 */
#include "ads/priority/RemotePriorityAndDisabling.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "ads/priority/RemotePriorityUriProvider.h"
#include "engine/core/Component.h"
#include "engine/core/LogText.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"
#include "shell/config/TargetStore.h"

namespace ads {

// The state of one Process call, shared with the routine so that lists and callbacks live as long
// as the download. `timedOut` tells OnDownloadEnded that an interim result is already in place.
struct RemotePriorityAndDisabling::Run {
    ImplementationList all;
    std::shared_ptr<ImplementationList> used;
    std::shared_ptr<ImplementationList> removed;
    std::function<void()> onTimeOut;
    std::function<void()> onFinish;
    bool timedOut = false;
};

namespace {

// Bytes of each id kept in a list line: a full list stays a readable line.
constexpr std::size_t ITEM_LOG_LIMIT = 64;

}  // namespace

RemotePriorityAndDisabling::RemotePriorityAndDisabling() { SetScriptName("RemotePriority"); }

void RemotePriorityAndDisabling::LogError(std::string_view text) const {
    engine::Log::Error(ScriptName() + " - " + std::string(text));
}

// One line however many ids are unknown: a single one reads as it always has, more are counted
// and the first few named.
void RemotePriorityAndDisabling::LogUnknownIds(const std::vector<std::string_view>& ids) const {
    if (ids.empty()) return;
    if (ids.size() == 1) {
        LogError("RemotePriority ERROR: '" + engine::LogText::Quote(ids.front()) + "' is not finded in implementations!");
        return;
    }
    std::string named;
    const std::size_t shown = std::min(ids.size(), UNKNOWN_IDS_NAMED);
    for (std::size_t i = 0; i < shown; ++i) named += (i ? ", '" : "'") + engine::LogText::Quote(ids[i]) + "'";
    // Seven unknown ids, for example, give five quoted names and " and 2 more".
    if (ids.size() > shown) named += fmt::format(" and {} more", ids.size() - shown);
    LogError(fmt::format("RemotePriority ERROR: {} ids are not finded in implementations: {}", ids.size(), named));
}

void RemotePriorityAndDisabling::LogList(std::string_view title, const std::vector<std::string>& items) const {
    std::string line = std::string(title) + " (" + std::to_string(items.size()) + ") [";
    for (const std::string& item : items) line += engine::LogText::Quote(item, ITEM_LOG_LIMIT) + ", ";
    line += "]";
    ScriptLog(line);
}

std::string RemotePriorityAndDisabling::ResourcePath() const {
    return "RemotePriority/" + RemotePriorityUriProvider::GetFileNameWithoutXtFor(shell::TargetStore::StoreId());
}

std::filesystem::path RemotePriorityAndDisabling::CacheFilePath() {
    return std::filesystem::path(engine::Platform::PersistentDataPath().string() + "/RemotePriority.json");
}

std::optional<InfoFile> RemotePriorityAndDisabling::TryParse(std::string_view text) {
    engine::JsonError error;
    std::optional<nlohmann::json> doc = engine::JsonText::Parse(text, error);
    if (!doc || !doc->is_object()) return std::nullopt;
    auto list = doc->find("ads_priority");
    // A file without the list says nothing about priorities, so it must not disable every adapter.
    if (list == doc->end() || !list->is_array() || list->size() > MAX_PRIORITY_IDS) return std::nullopt;
    InfoFile file;
    for (const nlohmann::json& id : *list) {
        // One entry of another type refuses the whole file, since skipping it could silently
        // disable an adapter. An empty list, by contrast, is accepted and disables them all.
        if (!id.is_string()) return std::nullopt;
        file.ads_priority.push_back(id.get<std::string>());
    }
    return file;
}

std::optional<InfoFile> RemotePriorityAndDisabling::LoadResource() const {
    std::optional<std::string> text = engine::Resources::LoadText(ResourcePath());
    if (!text) return std::nullopt;
    std::optional<InfoFile> file = TryParse(*text);
    if (!file) LogError("Can't parse RESOURCE's json file '" + engine::LogText::Quote(*text) + "'");
    return file;
}

std::optional<InfoFile> RemotePriorityAndDisabling::LoadCache() const {
    const std::filesystem::path path = CacheFilePath();
    std::error_code ec;
    // No cache is the normal case before the first good download, so it is not logged. With the
    // error code, a failed check also reads as false instead of throwing.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::optional<std::string> text = engine::Resources::ReadFile(path);
    if (!text) {
        LogError("Can't read SAVED json file '" + path.string() + "'");
        return std::nullopt;
    }
    std::optional<InfoFile> file = TryParse(*text);
    if (!file) LogError("Can't parse SAVED json file '" + engine::LogText::Quote(*text) + "'");
    return file;
}

bool RemotePriorityAndDisabling::CheckResourceRemotePriorityFile() const { return LoadResource().has_value(); }

bool RemotePriorityAndDisabling::SaveCache(std::string_view text) const {
    const std::filesystem::path path = CacheFilePath();
    std::error_code ec;
    // The error code is not looked at: if the folder can't be made, the write below fails and its
    // failure is logged.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::string failure = engine::AtomicFile::Write(path, text);
    if (!failure.empty()) {
        LogError("Can't save the downloaded file to '" + path.string() + "': " + failure);
        return false;
    }
    return true;
}

void RemotePriorityAndDisabling::RemoveUnusedAndSort(const InfoFile& file, const ImplementationList& all,
                                                     ImplementationList& used, ImplementationList& removed) const {
    LogList("APPLY:", file.ads_priority);
    // An id that matches no adapter is only reported; the rest of the list still applies.
    std::vector<std::string_view> unknown;
    for (const std::string& id : file.ads_priority) {
        bool known = std::any_of(all.begin(), all.end(), [&](const auto& impl) { return impl && impl->PriorityId() == id; });
        if (!known) unknown.push_back(id);
    }
    LogUnknownIds(unknown);
    // The place of the adapter's first mention, or the list's size when it has none. With the list
    // b, a, b: b is at 0, a at 1, and an unlisted c at 3, which is not below the size and so means
    // removed.
    auto position = [&](const IAdsImplementation& impl) {
        auto it = std::find(file.ads_priority.begin(), file.ads_priority.end(), impl.PriorityId());
        return it - file.ads_priority.begin();
    };
    // A second apply (the final file after an interim one) replaces the first one's disabled list.
    std::erase_if(removed, [&](const auto& impl) { return std::find(all.begin(), all.end(), impl) != all.end(); });
    // `used` is emptied whole, so it must not be the same list as `all`. In `removed`, entries
    // that are not in `all` have stayed.
    used.clear();
    for (const auto& impl : all) {
        if (!impl) continue;
        if (position(*impl) < static_cast<std::ptrdiff_t>(file.ads_priority.size()))
            used.push_back(impl);
        else
            removed.push_back(impl);
    }
    // Stable, so adapters that share a PriorityId, and thus a position, keep their build order.
    std::stable_sort(used.begin(), used.end(), [&](const auto& a, const auto& b) { return position(*a) < position(*b); });
    std::vector<std::string> usedIds, removedIds;
    for (const auto& impl : used) usedIds.push_back(impl->ImplId());
    for (const auto& impl : removed) removedIds.push_back(impl->ImplId());
    LogList("USED:", usedIds);
    LogList("REMOVED:", removedIds);
}

// The cache goes first because it holds the last good download. With neither file, all adapters
// are used in build order and `removed` is left as it was.
void RemotePriorityAndDisabling::LoadExistsPriorities(Run& run) const {
    std::optional<InfoFile> file = LoadCache();
    if (!file) file = LoadResource();
    if (file) {
        RemoveUnusedAndSort(*file, run.all, *run.used, *run.removed);
        return;
    }
    *run.used = run.all;
}

// A parsed file is applied even after a time-out. Without one, the fallback runs only if the
// time-out has not run it already: a request that fails after 3 seconds keeps the interim lists
// made after the first. `onFinish` comes last, when the lists are final.
void RemotePriorityAndDisabling::OnDownloadEnded(Run& run, std::optional<InfoFile> file) const {
    if (file)
        RemoveUnusedAndSort(*file, run.all, *run.used, *run.removed);
    else if (!run.timedOut)
        LoadExistsPriorities(run);
    if (run.onFinish) run.onFinish();
}

// `run` and `link` are taken by value because the routine goes on after Process has returned, when
// references could dangle. The object itself is reached through `this`, so it must outlive the
// routine.
engine::Routine RemotePriorityAndDisabling::Download(std::shared_ptr<Run> run, std::string link) const {
    // Gives control back first, so neither callback runs inside the caller's own call to Process.
    co_await engine::WaitForNextFrame();
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(link, ABORT_TIMEOUT);
    request->Send();
    double spent = 0;
    // Frames spent here are not added to `spent`: the time-out counts only from the moment a
    // network is reachable.
    while (engine::Platform::InternetReachability() == engine::NetworkReachability::NotReachable)
        co_await engine::WaitForNextFrame();
    bool reported = false;
    while (!request->IsDone()) {
        co_await engine::WaitForNextFrame();
        spent += engine::Time::DeltaTime();
        // With frames of 0.4 seconds the sums are 0.4, 0.8 and 1.2, so the interim result comes on
        // the third. `reported` keeps it to one time, while the loop goes on to the real end of
        // the request.
        if (!reported && spent > TIMEOUT) {
            reported = true;
            LogError("downloading is very long! We must confirm init system! Downloading will be continued and finished!");
            // The lists must be filled before `onTimeOut`, whose receiver reads them.
            LoadExistsPriorities(*run);
            run->timedOut = true;
            if (run->onTimeOut) run->onTimeOut();
        }
    }
    ScriptLog(fmt::format("downloading time={0}", spent));
    std::optional<InfoFile> file;
    if (request->Result() == engine::WebRequestResult::Success) {
        const std::string& text = request->Text();
        // Parsed before it is saved, so a broken download can't replace the last good cache. A
        // failed save is logged, and the file still applies to this run.
        file = TryParse(text);
        if (file)
            SaveCache(text);
        else
            LogError("Can't parse DOWNLOADED json file '" + engine::LogText::Quote(text) + "'");
    } else {
        LogError(fmt::format("DOWNLOAD ERROR: request.result={0}", engine::WebRequestResultName(request->Result())));
    }
    OnDownloadEnded(*run, std::move(file));
}

void RemotePriorityAndDisabling::Process(ImplementationList all, std::shared_ptr<ImplementationList> used,
                                         std::shared_ptr<ImplementationList> removed, engine::Component* corPlayer,
                                         std::function<void()> onTimeOut, std::function<void()> onFinish) {
    // Only a check that the build carries a valid built-in copy: the result is dropped and the
    // download starts either way.
    if (!LoadResource())
        LogError("Be carefull! 'Resources/" + ResourcePath() + ".json' are not exist or not valid!");
    auto run = std::make_shared<Run>();
    run->all = std::move(all);
    // A null list is replaced by a private one, so the later steps can use both without checks.
    run->used = used ? std::move(used) : std::make_shared<ImplementationList>();
    run->removed = removed ? std::move(removed) : std::make_shared<ImplementationList>();
    run->onTimeOut = std::move(onTimeOut);
    run->onFinish = std::move(onFinish);
    run->timedOut = false;
    // Without a player nothing starts: the caller's lists stay as they were and neither callback
    // runs.
    if (!corPlayer) {
        LogError("no routine player for the download");
        return;
    }
    corPlayer->StartRoutine(Download(std::move(run), RemotePriorityUriProvider::GetLink(shell::TargetStore::StoreId())));
}

}  // namespace ads
