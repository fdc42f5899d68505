/*
 * Replaces the store-specific files in one shared destination folder with those of the chosen
 * store. A full run goes through UpdateContentForTarget: symbolic links are refused, missing
 * folders are made and stray rule files go back to their store, then the destination is emptied of
 * store files and the chosen folder is copied in. The order matters, because clearing works from
 * what the store folders hold and copying needs the file names in the destination to be free. No
 * listing is kept between the steps: each reads the folders again through the shared _files.
 */
#include "build_tools/AMultiTargetDirectoryUpdater.h"

#include <algorithm>
#include <cctype>

#include "engine/core/LogText.h"
#include "engine/log/Log.h"

namespace build_tools {

namespace {

// The "/"-separated parts of a folder path that CreateDirWithParents accepts; throws for another.
std::vector<std::string> PathParts(const std::string& path) {
    // Empty parts are kept: "Assets//A" gives "Assets", "" and "A". An empty path gives a single
    // empty part, which the size test below turns down.
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const auto slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (parts.size() < 2 || parts.front() != "Assets")
        throw UpdaterError("Yu try to create dir with strange path '" + path +
                           "'! Must have one sub dir and begins from 'Assets'!");
    return parts;
}

std::string ParentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal is given no end for `b` and would read past
    // a shorter one. The casts keep std::tolower defined for chars with a negative value.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string LastPart(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsBlank(const std::string& s) {
    // An empty text counts as blank, since all_of holds for an empty range. CreateDirWithParents
    // relies on this to skip the parts left by doubled or trailing slashes.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // An empty `what` is found at every position, so the loop below would never end. The search
    // goes on after the inserted text, so a `with` that contains `what` is not replaced again.
    if (what.empty()) return;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// A rule's file name stays inside its store folder.
void RefuseClimbing(const std::string& name) {
    // The added slashes let one search find ".." as a whole part anywhere: "..", "../a" and "a/.."
    // all match, while "a..b" does not.
    if (name.empty() || name.front() == '/' || name.front() == '\\' || ("/" + name + "/").find("/../") != std::string::npos)
        throw UpdaterError("Refused file name '" + name + "': it would lead outside the store folder");
}

}  // namespace

std::vector<std::string> AMultiTargetDirectoryUpdater::PlatformNames() {
    std::vector<std::string> names;
    for (shell::StoreId store : shell::ALL_STORE_IDS) {
        const std::string_view name = shell::StoreIdName(store);
        if (!EqualsIgnoreCase(name, "DEFAULT") && !EqualsIgnoreCase(name, "none")) names.emplace_back(name);
    }
    return names;
}

// "C:\proj\Assets\x" becomes "C:/proj/Assets/x", where the match at 7 removes 8 characters and
// leaves "Assets/x". A path that already begins with "Assets/" needs a "/" put in front, as
// ListRecursive does; otherwise a deeper "/Assets/" would be taken for the root.
std::string AMultiTargetDirectoryUpdater::NormalizePath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    if (const auto at = path.find("/Assets/"); at != std::string::npos) path.erase(0, at + 1);
    return path;
}

std::string AMultiTargetDirectoryUpdater::StoreFolder(shell::StoreId storeId) const {
    return UpdaterFiles::Combine(DirSrcPlatformRoot(), std::string(shell::StoreIdName(storeId)));
}

void AMultiTargetDirectoryUpdater::CreateDirWithParents(UpdaterFiles& files, const std::string& path) {
    const std::vector<std::string> parts = PathParts(path);
    std::string prefix = parts.front();
    // The path grows by one part a turn: "Assets/A/B" creates "Assets/A", then "Assets/A/B".
    // CreateDir is called for levels that already exist too, and "Assets" itself is not created
    // here.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (IsBlank(parts[i])) continue;
        prefix = UpdaterFiles::Combine(prefix, parts[i]);
        files.CreateDir(prefix);
    }
}

// Either list may be null and is then left out. All direct subfolders are appended before the
// first is entered, so "a", "b" and "a/x" come in that order; ClearTargetFilesFromDestination
// walks the list backwards and depends on a parent standing before its children.
void AMultiTargetDirectoryUpdater::ListRecursive(const UpdaterFiles& files, const std::string& dir,
                                                 std::vector<std::string>* fileList, std::vector<std::string>* dirList) {
    if (fileList)
        for (const std::string& f : files.Files(dir)) fileList->push_back(NormalizePath("/" + f));
    const std::vector<std::string> subdirs = files.Dirs(dir);
    if (dirList)
        for (const std::string& d : subdirs) dirList->push_back(NormalizePath("/" + d));
    for (const std::string& d : subdirs) ListRecursive(files, d, fileList, dirList);
}

void AMultiTargetDirectoryUpdater::CopyRecursive(UpdaterFiles& files, const std::string& source,
                                                 const std::string& destination) {
    if (!files.DirExists(source))
        throw DirectoryNotFoundError("Source directory not found: " + files.Full(source).string());
    // The subfolders are read before the destination is created, so a new destination directly
    // inside the source is not taken for one of them and copied into itself.
    const std::vector<std::string> subdirs = files.Dirs(source);
    files.CreateDir(destination);
    for (const std::string& f : files.Files(source)) files.CopyFile(f, UpdaterFiles::Combine(destination, LastPart(f)));
    for (const std::string& d : subdirs) CopyRecursive(files, d, UpdaterFiles::Combine(destination, LastPart(d)));
}

void AMultiTargetDirectoryUpdater::RefuseLinks(const std::string& storeFolder) const {
    if (_files.IsLink(storeFolder))
        throw UpdaterError("Refused '" + storeFolder + "': a store folder must not be a symbolic link");
    std::vector<std::string> all;
    ListRecursive(_files, storeFolder, &all, nullptr);
    for (const std::string& path : all)
        if (_files.IsLink(path))
            throw UpdaterError("Refused '" + engine::LogText::Quote(path, 1024) +
                               "': symbolic links in store folders could lead outside the destination");
}

void AMultiTargetDirectoryUpdater::RefuseLinksOnTheWay(const std::string& chosenStoreFolder) const {
    const std::string dst = DirDst();
    // Called only for its throw: a destination outside "Assets", or "Assets" alone, stops the run
    // here; the parts are not used.
    PathParts(dst);
    // When the link found is the path itself the message can say so; a link in a parent folder is
    // left to the general refusal below.
    if (_files.LinkOnTheWay(dst) == dst)
        throw UpdaterError("Refused '" + dst + "': the destination must not be a symbolic link");
    _files.RefuseLinkOnTheWay(dst);
    _files.RefuseLinkOnTheWay(DirSrcPlatformRoot());
    std::vector<std::string> folders;
    for (const std::string& name : PlatformNames()) folders.push_back(UpdaterFiles::Combine(DirSrcPlatformRoot(), name));
    // A store that PlatformNames leaves out still has its folder read when it is chosen, so it
    // joins the checks. An empty argument means that no store is chosen, as when only clearing.
    if (!chosenStoreFolder.empty() && std::find(folders.begin(), folders.end(), chosenStoreFolder) == folders.end())
        folders.push_back(chosenStoreFolder);
    for (const std::string& folder : folders) {
        if (_files.LinkOnTheWay(folder) == folder)
            throw UpdaterError("Refused '" + folder + "': a store folder must not be a symbolic link");
        _files.RefuseLinkOnTheWay(folder);
        RefuseLinks(folder);
    }
    // The rule files the checks may move, from the destination into their store folder.
    for (const CheckRule& rule : CheckRules()) {
        for (const std::string& name : rule.fileNames) {
            RefuseClimbing(name);
            _files.RefuseLinkOnTheWay(UpdaterFiles::Combine(StoreFolder(rule.storeId), name));
            _files.RefuseLinkOnTheWay(UpdaterFiles::Combine(dst, name));
        }
    }
    // Every file of a store folder is deleted from the destination, and the chosen one's copied in.
    for (const std::string& folder : folders) {
        std::vector<std::string> found;
        ListRecursive(_files, folder, &found, nullptr);
        for (std::string& path : found) {
            // Turns a store file into its place in the destination: with folder "Assets/S/X",
            // "Assets/S/X/a/b.txt" becomes "a/b.txt", and the folders down to "a" under the
            // destination are then tested for links.
            ReplaceAll(path, folder + "/", "");
            const std::string target = UpdaterFiles::Combine(dst, path);
            const std::string link = _files.LinkOnTheWay(ParentOf(target));
            if (!link.empty())
                throw UpdaterError("Refused '" + engine::LogText::Quote(target, 1024) + "': '" +
                                   engine::LogText::Quote(link, 1024) + "' is a symbolic link");
        }
    }
}

void AMultiTargetDirectoryUpdater::CheckRule::CheckAndFill(UpdaterFiles& files, const std::string& dirSrcPath,
                                                           const std::string& dirDstPath) const {
    const std::string displayName = LastPart(dirSrcPath);
    for (const std::string& name : fileNames) {
        RefuseClimbing(name);
        const std::string src = UpdaterFiles::Combine(dirSrcPath, name);
        const std::string dst = UpdaterFiles::Combine(dirDstPath, name);
        // A file moves only when the store folder lacks it; if both sides have it, the store's
        // copy stays and nothing is overwritten. Without the move, clearing would not know the
        // file as a store's own and would leave it in the destination for the next store's build.
        if (!files.FileExists(src) && files.FileExists(dst)) {
            if (files.IsLink(dst))
                throw UpdaterError("Refused '" + dst + "': a symbolic link is not moved into a store folder");
            files.MoveFile(dst, src);
            engine::Log::Info("file '" + name + "' was moved into '" + displayName + "' folder.");
        }
    }
}

void AMultiTargetDirectoryUpdater::CheckRule::CheckBeforeBuild(const UpdaterFiles& files,
                                                               const std::string& dirSrcPath) const {
    for (const std::string& name : fileNames) {
        RefuseClimbing(name);
        // Missing optional files are each warned about and the loop goes on, but the first missing
        // required file ends the check.
        if (files.FileExists(UpdaterFiles::Combine(dirSrcPath, name))) continue;
        if (stopIfNotExist) throw UpdaterError("You miss '" + name + "' it necceserily!");
        engine::Log::Warning("Are you miss '" + name + "'? Please put it into '" + dirSrcPath + "'");
    }
}

void AMultiTargetDirectoryUpdater::CheckOnValid(shell::StoreId storeId) {
    const std::string storeFolder = StoreFolder(storeId);
    // Every path the update touches is looked at before the first change.
    RefuseLinksOnTheWay(storeFolder);
    CreateDirWithParents(_files, DirDst());
    // The folders of all platforms are made, not just the chosen one, because clearing lists each
    // of them later.
    for (const std::string& name : PlatformNames()) {
        const std::string folder = UpdaterFiles::Combine(DirSrcPlatformRoot(), name);
        if (!_files.DirExists(folder)) CreateDirWithParents(_files, folder);
    }
    const std::vector<CheckRule> rules = CheckRules();
    // The rules of every store run here, since the destination may still hold files of the store
    // built before. This comes ahead of CheckBeforeBuild so that a file just moved back counts as
    // present.
    for (const CheckRule& rule : rules) rule.CheckAndFill(_files, StoreFolder(rule.storeId), DirDst());
    // Folders named by PlatformNames exist by now, so this stops a chosen store that the list
    // leaves out and that has no folder.
    if (!_files.DirExists(storeFolder))
        throw UpdaterError("You are not have a dir '" + storeFolder +
                           "'! Please create it and put service files if it needs!");
    for (const CheckRule& rule : rules)
        if (rule.storeId == storeId) rule.CheckBeforeBuild(_files, storeFolder);
}

void AMultiTargetDirectoryUpdater::ClearTargetFilesFromDestination() {
    const std::string dst = DirDst();
    // Everything is looked at before the first deletion, so a refusal leaves the folders as they were.
    RefuseLinksOnTheWay({});
    std::vector<std::string> relative;
    for (const std::string& name : PlatformNames()) {
        const std::string folder = UpdaterFiles::Combine(DirSrcPlatformRoot(), name);
        std::vector<std::string> found;
        ListRecursive(_files, folder, &found, nullptr);
        for (std::string& path : found) {
            ReplaceAll(path, folder + "/", "");
            // Two stores may hold the same relative path; keeping it once means its target is
            // deleted once.
            if (std::find(relative.begin(), relative.end(), path) == relative.end()) relative.push_back(path);
        }
    }
    std::vector<std::string> doomed;
    for (const std::string& rel : relative) {
        const std::string target = UpdaterFiles::Combine(dst, rel);
        if (_files.FileExists(target)) doomed.push_back(target);
    }
    for (const std::string& target : doomed) _files.DeleteFile(target);

    std::vector<std::string> fileList, dirList;
    // Listed after the store files are gone, so the clutter pass does not meet a file that was
    // already deleted.
    ListRecursive(_files, dst, &fileList, &dirList);
    for (const std::string& file : fileList) {
        const std::string name = LastPart(file);
        // The fragment may stand anywhere in the name: ".meta" matches "icon.png.meta" and also
        // "a.metadata". The break keeps a name that matches two fragments from being deleted
        // twice.
        for (const std::string& fragment : garbadageFileNamesTemplates)
            if (name.find(fragment) != std::string::npos) {
                _files.DeleteFile(file);
                break;
            }
    }
    // Backwards means children before parents, so a chain of folders that hold only each other
    // goes in one pass. Clutter is removed first because a lone ".meta" would keep its folder from
    // being empty. The destination itself is not in the list and stays.
    for (auto it = dirList.rbegin(); it != dirList.rend(); ++it)
        if (_files.IsEmptyDir(*it)) _files.DeleteDir(*it);
}

// CheckOnValid may move files into the store folder, so it must run before the copy. CopyRecursive
// throws on a file that already exists, so clearing must come between them.
void AMultiTargetDirectoryUpdater::UpdateContentForTarget(shell::StoreId storeId) {
    const std::string storeFolder = StoreFolder(storeId);
    CheckOnValid(storeId);
    ClearTargetFilesFromDestination();
    CopyRecursive(_files, storeFolder, DirDst());
}

}  // namespace build_tools
